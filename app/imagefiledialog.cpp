#include "app/imagefiledialog.h"

#include "imagefile/imageformatnames.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// "Images (*.png *.ppm *.pgm)", from the types a saved file may have.
QString ImageFileFilter()
{
    QStringList Patterns;
    for (const TImageFormatName &Known : ImageFormatNames)
        Patterns << QStringLiteral("*.") + QLatin1StringView(Known.Name.data(), Known.Name.size());
    return QStringLiteral("Images (%1)").arg(Patterns.join(QLatin1Char(' ')));
}

} // namespace

QFileDialog *NewImageFileDialog(QWidget *Parent, const QString &Title)
{
    auto *Dialog = new QFileDialog(Parent, Title);
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setNameFilter(ImageFileFilter());
    Dialog->setDefaultSuffix(ImageFormatName(TImageFormat::Png).data());
    return Dialog;
}
