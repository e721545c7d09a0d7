#include "platform/qt/qtcombobox.h"

#include <QIntValidator>
#include <QLineEdit>

#include <cmath>

TQtComboBox::TQtComboBox(QWidget &Window, const TControlDescription &Description) : TQtControl(&Window)
{
    for (std::string_view Item : Description.Items)
        addItem(QtText(Item));
    if (Description.Editable) {
        setEditable(true);
        // What is typed stays text: Enter adds no item.
        setInsertPolicy(QComboBox::NoInsert);
        setValidator(new QIntValidator(static_cast<int>(std::lround(Description.MinValue)),
            static_cast<int>(std::lround(Description.MaxValue)), this));
        // Text typed changes the value as an item chosen does.
        connect(this, &QComboBox::currentTextChanged, this, [this] { Notify(OnChange); });
    } else {
        connect(this, &QComboBox::currentIndexChanged, this, [this] { Notify(OnChange); });
    }
}

int TQtComboBox::ItemIndex() const
{
    // Qt keeps the item last chosen while other text is typed over it.
    if (isEditable())
        return findText(currentText(), Qt::MatchExactly);
    return currentIndex();
}

void TQtComboBox::SetText(std::string_view Text)
{
    if (!isEditable())
        return;
    QString Typed = QtText(Text);
    int Position = 0;
    if (validator()->validate(Typed, Position) == QValidator::Acceptable)
        setEditText(Typed);
}
