#include "common/tracedescription.h"

namespace {

// The labels were designed at the size of their caption in the designer's
// font; they keep their place and fit their caption in the one shown.
constexpr TControlDescription Trace_FormControls[] = {
    {.Kind = TControlKind::Label, .Name = "Label1", .Left = 13, .Top = 10, .Width = 31, .Height = 13, .Caption = "Label1", .AutoSize = true},
    {.Kind = TControlKind::Label, .Name = "Label2", .Left = 15, .Top = 38, .Width = 31, .Height = 13, .Caption = "Label2", .AutoSize = true},
    {.Kind = TControlKind::Label, .Name = "Label3", .Left = 153, .Top = 12, .Width = 31, .Height = 13, .Caption = "Label3", .AutoSize = true},
    {.Kind = TControlKind::Label, .Name = "Label4", .Left = 151, .Top = 32, .Width = 31, .Height = 13, .Caption = "Label4", .AutoSize = true},
    {.Kind = TControlKind::Memo, .Name = "Trace_Memo", .Left = 5, .Top = 76, .Width = 265, .Height = 344, .TabOrder = 0,
        .WordWrap = true},
};

} // namespace

const TFormDescription Trace_FormDescription{.Name = "Trace_Form", .Caption = "Trace", .Left = 712, .Top = 144,
    .ClientWidth = 276, .ClientHeight = 427, .Controls = Trace_FormControls};
