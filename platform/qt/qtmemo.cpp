/*
 * A multi-line plain text control set up from its description, its lines appended and read back as
 * UTF-8.
 */
#include "platform/qt/qtmemo.h"

#include <QKeyEvent>
#include <QScrollBar>

TQtMemo::TQtMemo(QWidget &Window, const TControlDescription &Description) : TQtControl(&Window)
{
    // One setting governs both bars: with ScrollBars off neither ever shows.
    const Qt::ScrollBarPolicy Bars = Description.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(Bars);
    setHorizontalScrollBarPolicy(Bars);
    setLineWrapMode(Description.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setTabChangesFocus(!Description.WantTabs);
    setPlainText(QtText(Description.Caption));
}

void TQtMemo::AddLine(std::string_view Line)
{
    appendPlainText(QtText(Line));
    // Scrolls to the end so that the line just added is in view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

std::vector<std::string> TQtMemo::Lines() const
{
    std::vector<std::string> Result;
    // An empty document gives no lines, not the single empty line that split would give.
    if (document()->isEmpty())
        return Result;
    for (const QString &Line : toPlainText().split(QLatin1Char('\n')))
        Result.push_back(Utf8Text(Line));
    return Result;
}

void TQtMemo::keyPressEvent(QKeyEvent *Event)
{
    // Qt types a Tab that finds no other control to take the focus.
    if (tabChangesFocus() && (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)) {
        // Ignored, the key goes on to the parent instead of being typed.
        Event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}
