/*
 * Describes the pavement window as data: one button in its 437 × 458 client area, and a context
 * menu of three items. Each item names, as a string, the handler that TForm1::Handler maps to a
 * method.
 */
#include "app/form1description.h"

namespace {

constexpr TControlDescription Form1Controls[] = {
    {.Kind = TControlKind::Button, .Name = "Button1", .Left = 344, .Top = 416, .Width = 75, .Height = 25,
        .Caption = "Button1", .TabOrder = 0, .OnClick = "Button1Click"},
};

// Copy and Save As take the standard shortcuts, while Export takes Ctrl+E.
constexpr TMenuItemDescription Form1Menu[] = {
    {.Name = "CopyMenuItem", .Caption = "&Copy", .ShortCut = {TShortCut::Copy}, .OnClick = "CopyMenuItemClick"},
    {.Name = "SaveAsMenuItem", .Caption = "Save &As…", .ShortCut = {TShortCut::Save}, .OnClick = "SaveAsMenuItemClick"},
    {.Name = "ExportMenuItem", .Caption = "E&xport…", .ShortCut = {TShortCut::CtrlLetter, 'E'},
        .OnClick = "ExportMenuItemClick"},
};

} // namespace

const TFormDescription Form1Description{.Name = "Form1", .Caption = "Form1", .Left = 239, .Top = 133, .ClientWidth = 437,
    .ClientHeight = 458, .Controls = Form1Controls, .ContextMenu = Form1Menu};
