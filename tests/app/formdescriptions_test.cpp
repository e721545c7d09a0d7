#include "app/form1description.h"
#include "common/tracedescription.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

// The two windows' layouts as the original program's form resources give
// them: places and client sizes in pixels, captions, Tab order and
// handlers.

namespace {

struct TExpectedControl {
    TControlKind Kind;
    std::string_view Name;
    int Left, Top, Width, Height;
    std::string_view Caption;
    int TabOrder;
    std::string_view OnClick;
};

void ExpectControls(const TFormDescription &Form, const std::vector<TExpectedControl> &Expected)
{
    ASSERT_EQ(Form.Controls.size(), Expected.size()) << Form.Name;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TControlDescription &Control = Form.Controls[I];
        const TExpectedControl &Want = Expected[I];
        EXPECT_EQ(Control.Kind, Want.Kind) << Want.Name;
        EXPECT_EQ(Control.Name, Want.Name);
        EXPECT_EQ(Control.Left, Want.Left) << Want.Name;
        EXPECT_EQ(Control.Top, Want.Top) << Want.Name;
        EXPECT_EQ(Control.Width, Want.Width) << Want.Name;
        EXPECT_EQ(Control.Height, Want.Height) << Want.Name;
        EXPECT_EQ(Control.Caption, Want.Caption) << Want.Name;
        EXPECT_EQ(Control.TabOrder, Want.TabOrder) << Want.Name;
        EXPECT_EQ(Control.OnClick, Want.OnClick) << Want.Name;
    }
}

} // namespace

TEST(FormDescriptions, Form1IsItsButtonAndItsMenu)
{
    const TFormDescription &Form = Form1Description;
    EXPECT_EQ(Form.Name, "Form1");
    EXPECT_EQ(Form.Caption, "Form1");
    EXPECT_EQ(std::vector<int>({Form.Left, Form.Top, Form.ClientWidth, Form.ClientHeight}), std::vector<int>({239, 133, 437, 458}));
    ExpectControls(Form, {{TControlKind::Button, "Button1", 344, 416, 75, 25, "Button1", 0, "Button1Click"}});
    ASSERT_EQ(Form.ContextMenu.size(), 3u);
    EXPECT_EQ(Form.ContextMenu[0].Caption, "&Copy");
    EXPECT_EQ(Form.ContextMenu[0].ShortCut.Standard, TShortCut::Copy);
    EXPECT_EQ(Form.ContextMenu[0].OnClick, "CopyMenuItemClick");
    EXPECT_EQ(Form.ContextMenu[1].Caption, "Save &As…");
    EXPECT_EQ(Form.ContextMenu[1].ShortCut.Standard, TShortCut::Save);
    EXPECT_EQ(Form.ContextMenu[1].OnClick, "SaveAsMenuItemClick");
    EXPECT_EQ(Form.ContextMenu[2].Caption, "E&xport…");
    EXPECT_EQ(Form.ContextMenu[2].ShortCut.Standard, TShortCut::CtrlLetter);
    EXPECT_EQ(Form.ContextMenu[2].ShortCut.Letter, 'E');
    EXPECT_FALSE(Form.ContextMenu[2].ShortCut.Shift);
    EXPECT_EQ(Form.ContextMenu[2].OnClick, "ExportMenuItemClick");
}

TEST(FormDescriptions, TraceIsFourLabelsAndAnEmptyWrappingMemo)
{
    const TFormDescription &Form = Trace_FormDescription;
    EXPECT_EQ(Form.Name, "Trace_Form");
    EXPECT_EQ(Form.Caption, "Trace");
    EXPECT_EQ(std::vector<int>({Form.Left, Form.Top, Form.ClientWidth, Form.ClientHeight}), std::vector<int>({712, 144, 276, 427}));
    ExpectControls(Form, {{TControlKind::Label, "Label1", 13, 10, 31, 13, "Label1", -1, ""},
                             {TControlKind::Label, "Label2", 15, 38, 31, 13, "Label2", -1, ""},
                             {TControlKind::Label, "Label3", 153, 12, 31, 13, "Label3", -1, ""},
                             {TControlKind::Label, "Label4", 151, 32, 31, 13, "Label4", -1, ""},
                             {TControlKind::Memo, "Trace_Memo", 5, 76, 265, 344, "", 0, ""}});
    const TControlDescription &Memo = Form.Controls.back();
    EXPECT_TRUE(Memo.WordWrap);
    EXPECT_FALSE(Memo.WantTabs);
    EXPECT_FALSE(Memo.ScrollBars);
    EXPECT_TRUE(Form.ContextMenu.empty());
}
