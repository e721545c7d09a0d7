#pragma once

#include "platform/forms/formpeer.h"
#include "tests/testwidgetset/testcanvas.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TForm;
class TTestMenuItem;
class TTestWidgetSet;

// A form's window in memory: its controls by name, what is focused, and
// the keys that a dialog's user presses (Enter, Escape, Tab, a button's
// shortcut, a mnemonic).
class TTestFormPeer : public TFormPeer {
public:
    TTestFormPeer(TTestWidgetSet &WidgetSet, TForm &Form, const TFormDescription &Description);
    ~TTestFormPeer() override;

    TControl *FindControl(std::string_view Name) override;
    TMenuItem *FindMenuItem(std::string_view Name) override;
    bool Visible() const override { return FVisible; }
    void SetVisible(bool Visible) override { FVisible = Visible; }
    void BringToFront() override { ++FBroughtToFront; }
    std::string Caption() const override { return std::string(FDescription.Caption); }
    void Invalidate() override { ++FInvalidations; }
    // Runs the test's next modal step (TTestWidgetSet::AnswerModal) on the
    // form shown; a step that leaves it open is a test's error.
    TModalResult ShowModal() override;
    void EndModal(TModalResult Result) override;

    // The control of that name as the tests' widget set made it.
    template <class TTestKind>
    TTestKind &Control(std::string_view Name)
    {
        if (auto *Found = dynamic_cast<TTestKind *>(FindControl(Name)))
            return *Found;
        throw std::logic_error(std::string(FDescription.Name) + " has no test control " + std::string(Name) + " of that kind");
    }

    TForm &Form() const { return FForm; }
    const TFormDescription &Description() const { return FDescription; }
    TControl *FocusedControl() const { return FFocused; }
    void SetFocusedControl(TControl *Control) { FFocused = Control; }

    // The keys: Enter clicks the default button, Escape the cancel one;
    // Tab focuses the next control in the Tab order that can be reached.
    void PressEnter();
    void PressEscape();
    void PressTab();
    // Ctrl (and Shift) with Letter: the button or menu item of those keys.
    void PressShortCut(char Letter, bool Shift);
    // Alt with Letter: the button or check box of that mnemonic is clicked,
    // or the control of a label of that mnemonic focused.
    void PressMnemonic(char Letter);
    // The user closes the window.
    void Close();
    // A repaint of the form: what its FormPaint drew, on a canvas of the
    // widget set's device pixel ratio.
    TDrawing Paint();

    // The result its modal loop ended with last, and whether it has ended.
    TModalResult ModalResult() const { return FModalResult; }
    bool ModalEnded() const { return FModalEnded; }
    int Invalidations() const { return FInvalidations; }

private:
    struct TNamedControl {
        std::string_view Name;
        const TControlDescription *Description;
        std::unique_ptr<TControl> Control;
    };
    TNamedControl *Named(std::string_view Name);
    void ClickButton(const TControlDescription &Described);

    TTestWidgetSet &FWidgetSet;
    TForm &FForm;
    const TFormDescription &FDescription;
    std::vector<TNamedControl> FControls;
    std::vector<std::unique_ptr<TTestMenuItem>> FMenuItems;
    TControl *FFocused = nullptr;
    bool FVisible = false;
    int FBroughtToFront = 0;
    int FInvalidations = 0;
    TModalResult FModalResult = TModalResult::None;
    bool FModalEnded = false;
};
