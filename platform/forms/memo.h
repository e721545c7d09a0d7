#pragma once

#include <QPlainTextEdit>

// A multi-line text box whose appended lines are scrolled into view, even
// with its scroll bars hidden. When Tab changes focus it is never typed, even
// with no other widget to take the focus.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    void AddLine(const QString &Line);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
