// Every window of the program built under Qt from its description: each
// handler it names is the form's, and each caption fits its control at the
// described size in Qt's default font, as a layout written in pixels must.
#include "app/exportdialog.h"
#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

class FormsUnderQt : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        FApplication->CreateForm(Trace_Form);
        FApplication->CreateForm(Form1);
    }

    static std::vector<TForm *> Forms() { return {Trace_Form, Form1, Form1->ExportDialog.get()}; }
};

TEST_F(FormsUnderQt, HaveEveryHandlerTheirDescriptionsName)
{
    for (TForm *Form : Forms()) {
        const TFormDescription &Described = Form->Description();
        for (const TControlDescription &Control : Described.Controls) {
            for (std::string_view Name : {Control.OnClick, Control.OnChange}) {
                if (!Name.empty()) {
                    EXPECT_TRUE(Form->Handler(Name)) << Described.Name << "." << Control.Name << " names " << Name;
                }
            }
        }
        for (const TMenuItemDescription &Item : Described.ContextMenu)
            EXPECT_TRUE(Form->Handler(Item.OnClick)) << Described.Name << "." << Item.Name << " names " << Item.OnClick;
    }
}

// The room the style leaves for a button's or check box's caption at its
// size: a style's own least width for a button (Fusion's 80 pixels) is no
// need of the caption's.
int CaptionRoom(const QWidget &Widget)
{
    if (const auto *Button = qobject_cast<const QPushButton *>(&Widget)) {
        QStyleOptionButton Option;
        Option.initFrom(Button);
        Option.text = Button->text();
        return Widget.style()->subElementRect(QStyle::SE_PushButtonContents, &Option, &Widget).width();
    }
    if (const auto *Box = qobject_cast<const QCheckBox *>(&Widget)) {
        QStyleOptionButton Option;
        Option.initFrom(Box);
        Option.text = Box->text();
        return Widget.style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, &Widget).width();
    }
    return Widget.contentsRect().width();
}

TEST_F(FormsUnderQt, FitEveryCaptionInItsControlsDescribedSize)
{
    int Captions = 0;
    for (TForm *Form : Forms()) {
        const TFormDescription &Described = Form->Description();
        for (const TControlDescription &Control : Described.Controls) {
            // An auto-sized label takes its caption's size.
            if (Control.Caption.empty() || Control.AutoSize)
                continue;
            const auto *Widget = WindowOf(*Form).findChild<QWidget *>(QString::fromUtf8(Control.Name.data(), qsizetype(Control.Name.size())));
            ASSERT_NE(Widget, nullptr) << Control.Name;
            EXPECT_EQ(Widget->size(), QSize(Control.Width, Control.Height)) << Control.Name;
            const QString Text = QString::fromUtf8(Control.Caption.data(), qsizetype(Control.Caption.size()));
            if (const auto *Label = qobject_cast<const QLabel *>(Widget); Label && Control.WordWrap) {
                EXPECT_LE(Label->heightForWidth(Control.Width), Control.Height) << Described.Name << "." << Control.Name;
            } else if (qobject_cast<const QLabel *>(Widget)) {
                EXPECT_LE(Widget->sizeHint().width(), Control.Width) << Described.Name << "." << Control.Name;
            } else if (qobject_cast<const QPushButton *>(Widget) || qobject_cast<const QCheckBox *>(Widget)) {
                const int Needed = Widget->fontMetrics().size(Qt::TextShowMnemonic, Text).width();
                EXPECT_LE(Needed, CaptionRoom(*Widget)) << Described.Name << "." << Control.Name;
            }
            ++Captions;
        }
    }
    EXPECT_GT(Captions, 0);
}

} // namespace
