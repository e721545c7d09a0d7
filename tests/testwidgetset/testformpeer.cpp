/*
 * Builds a form's controls and context menu items from its description and plays the keys a
 * dialog's user presses against them. Controls are kept in description order beside their
 * descriptions, and that order decides which control wins when several match a key; Tab follows
 * TabOrder instead. Close and Paint run the form's handlers through the application's CallHandler.
 */
#include "tests/testwidgetset/testformpeer.h"

#include "platform/forms/form.h"
#include "tests/testwidgetset/testbutton.h"
#include "tests/testwidgetset/testcheckbox.h"
#include "tests/testwidgetset/testcombobox.h"
#include "tests/testwidgetset/testedit.h"
#include "tests/testwidgetset/testfloatspinedit.h"
#include "tests/testwidgetset/testlabel.h"
#include "tests/testwidgetset/testmemo.h"
#include "tests/testwidgetset/testmenuitem.h"
#include "tests/testwidgetset/testpaintbox.h"
#include "tests/testwidgetset/testspinedit.h"
#include "tests/testwidgetset/testwidgetset.h"

#include <algorithm>
#include <cctype>

namespace {

// Picks the test class for the described kind, with paint boxes getting the widget set's device
// pixel ratio; a kind outside the switch throws logic_error.
std::unique_ptr<TControl> NewControl(TTestFormPeer &Form, const TControlDescription &Described, double DevicePixelRatio)
{
    switch (Described.Kind) {
    case TControlKind::Button:
        return std::make_unique<TTestButton>(Form, Described);
    case TControlKind::Label:
        return std::make_unique<TTestLabel>(Form, Described);
    case TControlKind::Memo:
        return std::make_unique<TTestMemo>(Form, Described);
    case TControlKind::CheckBox:
        return std::make_unique<TTestCheckBox>(Form, Described);
    case TControlKind::ComboBox:
        return std::make_unique<TTestComboBox>(Form, Described);
    case TControlKind::SpinEdit:
        return std::make_unique<TTestSpinEdit>(Form, Described);
    case TControlKind::FloatSpinEdit:
        return std::make_unique<TTestFloatSpinEdit>(Form, Described);
    case TControlKind::Edit:
        return std::make_unique<TTestEdit>(Form, Described);
    case TControlKind::PaintBox:
        return std::make_unique<TTestPaintBox>(Form, Described, DevicePixelRatio);
    }
    throw std::logic_error("a control of no kind");
}

// The letter after the caption's single '&', lower case; 0 for none.
char MnemonicOf(std::string_view Caption)
{
    // A doubled '&' is a literal ampersand and is skipped: in "Save && &Quit" the pair is passed
    // over and the mnemonic is 'q'. A trailing '&' gives 0.
    for (std::size_t At = 0; At + 1 < Caption.size(); ++At) {
        if (Caption[At] != '&')
            continue;
        if (Caption[At + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(Caption[At + 1])));
        ++At;
    }
    return 0;
}

// The same test as TTestControl::Usable, made through the TControl interface so that any control
// can be passed.
bool Usable(const TControl &Control)
{
    return Control.Enabled() && Control.Visible();
}

} // namespace

TTestFormPeer::TTestFormPeer(TTestWidgetSet &WidgetSet, TForm &Form, const TFormDescription &Description)
    : FWidgetSet(WidgetSet), FForm(Form), FDescription(Description)
{
    // Controls are made in description order; each keeps a view of its name and a pointer to its
    // description, so the form description must outlive the peer.
    for (const TControlDescription &Described : Description.Controls) {
        // Named searches only the controls made so far, so the second control with a duplicate
        // name throws.
        if (Named(Described.Name))
            throw std::logic_error(std::string(Description.Name) + " describes " + std::string(Described.Name) + " twice");
        FControls.push_back({Described.Name, &Described, NewControl(*this, Described, WidgetSet.DevicePixelRatio())});
    }
    for (const TMenuItemDescription &Item : Description.ContextMenu)
        FMenuItems.push_back(std::make_unique<TTestMenuItem>(Item));
    // Registers with the widget set, so FormNamed finds this form until its destructor runs.
    FWidgetSet.FormMade(this);
}

TTestFormPeer::~TTestFormPeer()
{
    FWidgetSet.FormGone(this);
}

TTestFormPeer::TNamedControl *TTestFormPeer::Named(std::string_view Name)
{
    const auto Found = std::ranges::find(FControls, Name, &TNamedControl::Name);
    return Found == FControls.end() ? nullptr : &*Found;
}

TControl *TTestFormPeer::FindControl(std::string_view Name)
{
    TNamedControl *Found = Named(Name);
    return Found ? Found->Control.get() : nullptr;
}

TMenuItem *TTestFormPeer::FindMenuItem(std::string_view Name)
{
    const auto Found =
        std::ranges::find_if(FMenuItems, [Name](const std::unique_ptr<TTestMenuItem> &Item) { return Item->Description().Name == Name; });
    return Found == FMenuItems.end() ? nullptr : Found->get();
}

TModalResult TTestFormPeer::ShowModal()
{
    // Resets the result and the ended flag before the step, so an EndModal from an earlier showing
    // cannot satisfy this one.
    FModalResult = TModalResult::None;
    FModalEnded = false;
    FVisible = true;
    FWidgetSet.RunModalStep(FForm);
    FVisible = false;
    // EndModal only records the result; the step must call it before it returns.
    if (!FModalEnded)
        throw std::logic_error(std::string(FDescription.Name) + " was left open by the test's modal step");
    return FModalResult;
}

void TTestFormPeer::EndModal(TModalResult Result)
{
    FModalResult = Result;
    FModalEnded = true;
    FVisible = false;
}

void TTestFormPeer::ClickButton(const TControlDescription &Described)
{
    // Only buttons and check boxes are clicked; any other kind does nothing here.
    if (Described.Kind == TControlKind::Button)
        Control<TTestButton>(Described.Name).Click();
    else if (Described.Kind == TControlKind::CheckBox)
        Control<TTestCheckBox>(Described.Name).Click();
}

void TTestFormPeer::PressEnter()
{
    // The first default button in description order is clicked; if there is none, nothing happens.
    for (const TNamedControl &Named : FControls)
        if (Named.Description->Kind == TControlKind::Button && Named.Description->Default)
            return ClickButton(*Named.Description);
}

void TTestFormPeer::PressEscape()
{
    for (const TNamedControl &Named : FControls)
        if (Named.Description->Kind == TControlKind::Button && Named.Description->Cancel)
            return ClickButton(*Named.Description);
    // With no cancel button, Escape closes the window as the user would.
    Close();
}

void TTestFormPeer::PressTab()
{
    std::vector<const TNamedControl *> Order;
    // Only controls with a TabOrder of 0 or more that are enabled and visible take part.
    for (const TNamedControl &Named : FControls)
        if (Named.Description->TabOrder >= 0 && Usable(*Named.Control))
            Order.push_back(&Named);
    if (Order.empty())
        return;
    std::ranges::sort(Order, {}, [](const TNamedControl *Named) { return Named->Description->TabOrder; });
    const auto Current = std::ranges::find(Order, FFocused, [](const TNamedControl *Named) { return Named->Control.get(); });
    // Focus moves to the next TabOrder, wrapping to the first from the last or when focus is on
    // none of them: with orders 0, 2 and 5 and the 5 focused, focus goes to 0.
    const auto Next = Current == Order.end() || Current + 1 == Order.end() ? Order.begin() : Current + 1;
    FFocused = (*Next)->Control.get();
}

void TTestFormPeer::PressShortCut(char Letter, bool Shift)
{
    // Only Ctrl+letter shortcuts match, with Shift exactly as pressed and Letter compared as
    // given, case included.
    const auto Matches = [Letter, Shift](const TShortCut &Keys) {
        return Keys.Standard == TShortCut::CtrlLetter && Keys.Letter == Letter && Keys.Shift == Shift;
    };
    for (const TNamedControl &Named : FControls)
        if (Named.Description->Kind == TControlKind::Button && Matches(Named.Description->ShortCut))
            return ClickButton(*Named.Description);
    // Buttons are tried before menu items, and the first match wins.
    for (const std::unique_ptr<TTestMenuItem> &Item : FMenuItems)
        if (Matches(Item->Description().ShortCut))
            return Item->Click();
}

void TTestFormPeer::PressMnemonic(char Letter)
{
    // Lowered on both sides, so Alt+Q and Alt+q find the same mnemonic.
    const char Wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(Letter)));
    for (const TNamedControl &Named : FControls) {
        if (MnemonicOf(Named.Description->Caption) != Wanted || !Usable(*Named.Control))
            continue;
        if (Named.Description->Kind == TControlKind::Label) {
            // A label takes no click: the control named by its FocusControl gets focus if it
            // exists and is usable; otherwise focus stays.
            if (TControl *Buddy = FindControl(Named.Description->FocusControl); Buddy && Usable(*Buddy))
                FFocused = Buddy;
            return;
        }
        // Any other kind is focused, then clicked when it is a button or check box.
        FFocused = Named.Control.get();
        return ClickButton(*Named.Description);
    }
}

void TTestFormPeer::Close()
{
    Application->CallHandler([this] { FForm.CloseRequested(); });
}

// A new canvas is made each time, so the drawing holds only this repaint.
TDrawing TTestFormPeer::Paint()
{
    TTestCanvas Canvas(FWidgetSet.DevicePixelRatio());
    Application->CallHandler([this, &Canvas] { FForm.FormPaint(Canvas); });
    return Canvas.Drawing();
}
