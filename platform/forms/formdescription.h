#pragma once

#include <span>
#include <string_view>

// A window's layout and captions, written once as data that every widget
// set builds its window from, as a form resource is. Places and sizes are in
// pixels at 96 dots an inch, from the client area's top-left corner; a widget
// set scales them to the screen.

enum class TControlKind { Button, Label, Memo, CheckBox, ComboBox, SpinEdit, FloatSpinEdit, Edit, PaintBox };

// What a button does to the modal dialog it is on, besides its OnClick.
enum class TModalResult { None, Ok, Cancel };

// The keys of a menu item or a button: the platform's own for Copy and
// Save, or Ctrl with a letter, and Shift too where asked.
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
    // With & before the mnemonic letter, where the control has one.
    std::string_view Caption{};
    // The tool tip; empty for none.
    std::string_view Hint{};
    // The place in the Tab order among the form's controls; -1 for a
    // control that Tab passes by (a label).
    int TabOrder = -1;
    // The names of the form's handlers, if any: OnClick of a button, OnChange
    // of a check box, combo box, spin edit or edit (on every change of its
    // value or text, by the user or the program).
    std::string_view OnClick{};
    std::string_view OnChange{};
    // A label: as wide and high as its caption, from its place; the control
    // that its mnemonic focuses.
    bool AutoSize = false;
    std::string_view FocusControl{};
    // A label or memo: lines wrapped at its width. A memo: Tab typed rather
    // than moving the focus; scroll bars (none when false).
    bool WordWrap = false;
    bool WantTabs = false;
    bool ScrollBars = false;
    // A button: pressed by Enter anywhere in the dialog (Default), by Escape
    // (Cancel); what it does to a modal dialog; its keys.
    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = TModalResult::None;
    TShortCut ShortCut{};
    // A check box: checked at first.
    bool Checked = false;
    // A combo box: its items, the first chosen at first; Editable lets any
    // text be typed, of an integer from MinValue to MaxValue.
    std::span<const std::string_view> Items{};
    bool Editable = false;
    // A spin edit or float spin edit: its range and step, the decimals
    // shown, and the unit shown after the value (" px").
    double MinValue = 0, MaxValue = 100, Increment = 1;
    int DecimalPlaces = 0;
    std::string_view Suffix{};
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
