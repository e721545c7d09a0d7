#include "platform/qt/qtformbuilder.h"

#include "platform/forms/formdescription.h"
#include "platform/forms/memo.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QString TextOf(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QKeySequence KeysOf(const TShortCut &ShortCut)
{
    switch (ShortCut.Standard) {
    case TShortCut::Copy:
        return QKeySequence::Copy;
    case TShortCut::Save:
        return QKeySequence::Save;
    case TShortCut::CtrlLetter:
        return QKeySequence(QKeyCombination(ShortCut.Shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier,
            static_cast<Qt::Key>(Qt::Key_A + (ShortCut.Letter - 'A'))));
    case TShortCut::None:
        break;
    }
    return {};
}

std::function<void()> HandlerNamed(const TQtHandlerLookup &Handlers, std::string_view FormName, std::string_view Name)
{
    std::function<void()> Handler = Handlers(Name);
    if (!Handler)
        throw std::logic_error(std::string(FormName) + " has no handler " + std::string(Name));
    return Handler;
}

QWidget *NewControl(QWidget &Form, const TControlDescription &Control)
{
    switch (Control.Kind) {
    case TControlKind::Button: {
        auto *Button = new QPushButton(TextOf(Control.Caption), &Form);
        Button->setAutoFillBackground(true);
        return Button;
    }
    case TControlKind::Label: {
        auto *Label = new QLabel(TextOf(Control.Caption), &Form);
        Label->setAutoFillBackground(true);
        return Label;
    }
    case TControlKind::Memo: {
        auto *Memo = new TMemo(&Form);
        const Qt::ScrollBarPolicy Bars = Control.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        Memo->setVerticalScrollBarPolicy(Bars);
        Memo->setHorizontalScrollBarPolicy(Bars);
        Memo->setLineWrapMode(Control.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        Memo->setTabChangesFocus(!Control.WantTabs);
        Memo->setPlainText(TextOf(Control.Caption));
        return Memo;
    }
    }
    throw std::logic_error("unknown control kind");
}

} // namespace

void BuildQtForm(QWidget &Form, const TFormDescription &Description, const TQtHandlerLookup &Handlers)
{
    Form.setObjectName(TextOf(Description.Name));
    Form.setWindowTitle(TextOf(Description.Caption));
    Form.resize(Description.ClientWidth, Description.ClientHeight);
    Form.move(Description.Left, Description.Top);

    std::vector<std::pair<int, QWidget *>> TabOrder;
    for (const TControlDescription &Control : Description.Controls) {
        QWidget *Widget = NewControl(Form, Control);
        Widget->setObjectName(TextOf(Control.Name));
        Widget->setGeometry(Control.Left, Control.Top, Control.Width, Control.Height);
        if (Control.AutoSize)
            Widget->adjustSize();
        if (Control.TabOrder >= 0)
            TabOrder.emplace_back(Control.TabOrder, Widget);
        if (!Control.OnClick.empty()) {
            auto *Button = qobject_cast<QPushButton *>(Widget);
            if (!Button)
                throw std::logic_error(std::string(Control.Name) + " cannot be clicked");
            QObject::connect(Button, &QPushButton::clicked, &Form, HandlerNamed(Handlers, Description.Name, Control.OnClick));
        }
    }
    std::ranges::sort(TabOrder, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t Next = 1; Next < TabOrder.size(); ++Next)
        QWidget::setTabOrder(TabOrder[Next - 1].second, TabOrder[Next].second);

    if (!Description.ContextMenu.empty())
        Form.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const TMenuItemDescription &Item : Description.ContextMenu) {
        auto *Action = new QAction(TextOf(Item.Caption), &Form);
        Action->setObjectName(TextOf(Item.Name));
        Action->setShortcut(KeysOf(Item.ShortCut));
        if (!Item.OnClick.empty())
            QObject::connect(Action, &QAction::triggered, &Form, HandlerNamed(Handlers, Description.Name, Item.OnClick));
        Form.addAction(Action);
    }
}
