/*
 * The interface's memo as a QPlainTextEdit whose key presses are overridden so that Tab, where it
 * changes focus, is never typed.
 */
#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/memo.h"
#include "platform/qt/qtcontrol.h"

#include <QPlainTextEdit>

class TQtMemo : public TQtControl<QPlainTextEdit, TMemo> {
public:
    TQtMemo(QWidget &Window, const TControlDescription &Description);

    void AddLine(std::string_view Line) override;
    std::vector<std::string> Lines() const override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
