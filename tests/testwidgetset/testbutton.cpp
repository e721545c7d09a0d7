#include "tests/testwidgetset/testbutton.h"

#include "platform/forms/form.h"

TTestButton::TTestButton(TTestFormPeer &Form, const TControlDescription &Description)
    : TTestControl(Form, Description), FCaption(Description.Caption)
{
}

void TTestButton::Click()
{
    if (!Usable())
        return;
    Fire(OnClick);
    if (Description().ModalResult != TModalResult::None)
        Fire([this] { Form().Form().SetModalResult(Description().ModalResult); });
}
