#include "app/exportdialog.h"

#include "app/imagefiledialog.h"
#include "render/machine.h"
#include "tiles/pavementgenerator.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <tuple>

namespace {

constexpr auto DefaultName = "pavement.png";

QColor QColorOf(TGraphicsColor Color)
{
    return QColor(Red(Color), Green(Color), Blue(Color));
}

QString ShownName(const std::string &Path)
{
    return QFileInfo(QString::fromStdString(Path)).fileName();
}

TNormalConvention ConventionAt(int Index)
{
    return Index == 1 ? TNormalConvention::DirectX : TNormalConvention::OpenGl;
}

} // namespace

TExportDialog::TExportDialog(QWidget *Parent) : QDialog(Parent), FMachine(ThisMachine())
{
    setupUi(this);
    ButtonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));

    BrowseDialog = NewImageFileDialog(this, QStringLiteral("Export As"));
    // Export asks once for every file it would replace.
    BrowseDialog->setOption(QFileDialog::DontConfirmOverwrite);
    ColorDialog = new QColorDialog(this);
    ColorDialog->setWindowTitle(QStringLiteral("Tile Colour"));

    connect(BrowseButton, &QPushButton::clicked, this, &TExportDialog::BrowseButtonClick);
    connect(TileColorButton, &QPushButton::clicked, this, &TExportDialog::TileColorButtonClick);
    connect(FileNameEdit, &QLineEdit::textChanged, this, &TExportDialog::LimitTileSize);
    for (QCheckBox *File : {AlbedoCheckBox, HeightCheckBox, NormalCheckBox})
        connect(File, &QCheckBox::toggled, this, &TExportDialog::LimitTileSize);
    connect(TileSizeSpinBox, &QSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    connect(ConventionComboBox, &QComboBox::currentIndexChanged, this, &TExportDialog::ShowChoices);
    connect(ReliefSpinBox, &QDoubleSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    ProposeIn(QDir::current());
}

void TExportDialog::ProposeIn(const QDir &Folder)
{
    FFolder = Folder.absolutePath();
    FMachine = ThisMachine();
    const QString Name = FileNameEdit->text().isEmpty() ? QString::fromLatin1(DefaultName) : QFileInfo(FileNameEdit->text()).fileName();
    const QString Path = QDir(FFolder).absoluteFilePath(Name);
    FileNameEdit->setText(Path);
    // Typing then renames the files, as in a file dialog.
    const QString Stem = QFileInfo(Path).completeBaseName();
    FileNameEdit->setSelection(static_cast<int>(Path.size() - QFileInfo(Path).fileName().size()), static_cast<int>(Stem.size()));
    LimitTileSize();
    FileNameEdit->setFocus();
}

TExportChoices TExportDialog::Choices() const
{
    // A name typed alone is in the folder proposed; one without an
    // extension is a PNG, as Save As makes it.
    QString Name = QDir::cleanPath(QDir(FFolder).absoluteFilePath(FileNameEdit->text()));
    if (QFileInfo(Name).suffix().isEmpty())
        Name += QLatin1Char('.') + BrowseDialog->defaultSuffix();
    return {Name.toStdString(), TileSizeSpinBox->value(), FTileColor, AlbedoCheckBox->isChecked(), HeightCheckBox->isChecked(),
        NormalCheckBox->isChecked(), {ConventionAt(ConventionComboBox->currentIndex()), ReliefSpinBox->value()}};
}

void TExportDialog::accept()
{
    if (!FOptions)
        return;
    QStringList Existing;
    for (const std::string *File : {&FOptions->Output, &FOptions->HeightOutput, &FOptions->NormalOutput})
        if (!File->empty() && QFileInfo::exists(QString::fromStdString(*File)))
            Existing << ShownName(*File);
    if (!Existing.isEmpty() &&
        QMessageBox::question(this, windowTitle(), QStringLiteral("%1 already there. Replace?").arg(Existing.join(QStringLiteral(", ")) +
            (Existing.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are")))) != QMessageBox::Yes)
        return;
    QDialog::accept();
}

void TExportDialog::BrowseButtonClick()
{
    BrowseDialog->selectFile(QDir(FFolder).absoluteFilePath(FileNameEdit->text()));
    if (BrowseDialog->exec() == QDialog::Accepted)
        FileNameEdit->setText(BrowseDialog->selectedFiles().constFirst());
}

void TExportDialog::TileColorButtonClick()
{
    ColorDialog->setCurrentColor(QColorOf(FTileColor));
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    const QColor Chosen = ColorDialog->currentColor();
    FTileColor = RGBToColor(static_cast<std::uint8_t>(Chosen.red()), static_cast<std::uint8_t>(Chosen.green()),
        static_cast<std::uint8_t>(Chosen.blue()));
    LimitTileSize();
}

void TExportDialog::LimitTileSize()
{
    // The memory needed grows with the size, which is then left out.
    TExportChoices AtOnePixel = Choices();
    AtOnePixel.TileSize = 1;
    const auto Options = ExportOptions(AtOnePixel, FMachine);
    if (const auto *Render = std::get_if<TRenderOptions>(&Options))
        TileSizeSpinBox->setMaximum(std::max(1, LargestTileSize(*Render, FMachine)));
    ShowChoices();
}

void TExportDialog::ShowChoices()
{
    const TExportChoices Chosen = Choices();
    const TExportFiles Files = ExportFiles(Chosen);
    // Each file's name, greyed where it is not chosen.
    TExportChoices Every = Chosen;
    Every.Albedo = Every.Height = Every.Normal = true;
    const TExportFiles Names = ExportFiles(Every);
    for (auto [Label, Name, Written] : {std::tuple{AlbedoNameLabel, &Names.Albedo, &Files.Albedo},
             std::tuple{HeightNameLabel, &Names.Height, &Files.Height}, std::tuple{NormalNameLabel, &Names.Normal, &Files.Normal}}) {
        Label->setText(ShownName(*Name));
        Label->setEnabled(!Written->empty());
    }

    const long long Side = static_cast<long long>(TPavementGenerator::PavementTiles) * Chosen.TileSize;
    ImageSizeLabel->setText(QStringLiteral("%1 × %1 pixels").arg(Side));

    QPixmap Swatch(24, 16);
    Swatch.fill(QColorOf(FTileColor));
    TileColorButton->setIcon(Swatch);
    TileColorButton->setText(QStringLiteral("#") + QString::fromStdString(HexOfColor(FTileColor)));

    auto Options = ExportOptions(Chosen, FMachine);
    const auto *Problem = std::get_if<std::string>(&Options);
    ProblemLabel->setText(Problem ? QString::fromStdString(*Problem) : QString());
    ProblemLabel->setVisible(Problem != nullptr);
    FOptions.reset();
    if (auto *Render = std::get_if<TRenderOptions>(&Options))
        FOptions = std::move(*Render);
    ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(FOptions.has_value());
}
