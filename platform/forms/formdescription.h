#pragma once

#include <span>
#include <string_view>

// A window's layout and captions, written once as data that every widget
// set builds its window from, as a form resource is. Places and sizes are in
// pixels at 96 dots an inch, from the client area's top-left corner.

enum class TControlKind { Button, Label, Memo };

// The keys of a menu item: the platform's own for Copy and Save, or Ctrl
// with a letter, and Shift too where asked.
struct TShortCut {
    enum TStandard { None, Copy, Save, CtrlLetter };
    TStandard Standard = None;
    char Letter = 0;
    bool Shift = false;
};

struct TControlDescription {
    TControlKind Kind;
    std::string_view Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::string_view Caption{};
    // The place in the Tab order among the form's controls; -1 for a
    // control that Tab passes by (a label).
    int TabOrder = -1;
    // The name of the form's handler of a click, if any.
    std::string_view OnClick{};
    // A label as wide and high as its caption, from its place.
    bool AutoSize = false;
    // A memo: lines wrapped at its width; Tab typed rather than moving
    // the focus; scroll bars (none when false).
    bool WordWrap = false;
    bool WantTabs = false;
    bool ScrollBars = false;
};

struct TMenuItemDescription {
    std::string_view Name;
    // With & before the mnemonic letter.
    std::string_view Caption;
    TShortCut ShortCut{};
    // The name of the form's handler of a click.
    std::string_view OnClick{};
};

struct TFormDescription {
    std::string_view Name;
    std::string_view Caption;
    int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
    std::span<const TControlDescription> Controls;
    // The items of the menu that a right click on the form opens.
    std::span<const TMenuItemDescription> ContextMenu{};
};
