/*
 * Appends lines and scrolls each into view, and passes Tab on instead of typing it when Tab is set
 * to move the focus.
 */
#include "platform/forms/memo.h"

#include <QKeyEvent>
#include <QScrollBar>

void TMemo::AddLine(const QString &Line)
{
    appendPlainText(Line);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMemo::keyPressEvent(QKeyEvent *Event)
{
    if (tabChangesFocus() && (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)) {
        Event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}
