/*
 * Sets up a push button from its description: its caption, its default flag, an optional shortcut,
 * and a click handler that runs OnClick through Notify and then ends the form's modal loop with
 * the described result. SetSwatch shows a colour as a 24 by 16 icon. Click presses the button as a
 * user's click would.
 */
#include "platform/qt/qtbutton.h"

#include "platform/forms/form.h"
#include "platform/qt/qtkeys.h"

#include <QPixmap>

TQtButton::TQtButton(QWidget &Window, TForm &Form, const TControlDescription &Description) : TQtControl(&Window)
{
    setText(QtText(Description.Caption));
    setAutoFillBackground(true);
    setDefault(Description.Default);
    if (Description.ShortCut.Standard != TShortCut::None)
        setShortcut(QtKeys(Description.ShortCut));
    const TModalResult Result = Description.ModalResult;
    // The modal result is copied into the lambda when the button is built, so later clicks use
    // that value.
    connect(this, &QPushButton::clicked, this, [this, &Form, Result] {
        Notify([this, &Form, Result] {
            if (OnClick)
                OnClick();
            // OnClick runs first, so its work is done before the dialog closes; a result of None
            // leaves the loop running.
            if (Result != TModalResult::None)
                Form.SetModalResult(Result);
        });
    });
}

std::string TQtButton::Caption() const
{
    return Utf8Text(text());
}

void TQtButton::SetCaption(std::string_view Caption)
{
    setText(QtText(Caption));
}

void TQtButton::SetSwatch(std::optional<TGraphicsColor> Color)
{
    // No colour clears the icon.
    if (!Color) {
        setIcon(QIcon());
        return;
    }
    QPixmap Swatch(24, 16);
    Swatch.fill(QColor(Red(*Color), Green(*Color), Blue(*Color)));
    setIcon(Swatch);
}

void TQtButton::Click()
{
    // QAbstractButton::click does nothing on a disabled button.
    click();
}
