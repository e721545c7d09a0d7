/*
 * Maps a described shortcut to a Qt key sequence; None gives an empty one.
 */
#include "platform/qt/qtkeys.h"

QKeySequence QtKeys(const TShortCut &ShortCut)
{
    switch (ShortCut.Standard) {
    case TShortCut::Copy:
        return QKeySequence::Copy;
    case TShortCut::Save:
        return QKeySequence::Save;
    case TShortCut::CtrlLetter:
        // Letter is taken as an upper-case A to Z: 'C' gives Qt::Key_A plus 2, which is Key_C.
        return QKeySequence(QKeyCombination(ShortCut.Shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier,
            static_cast<Qt::Key>(Qt::Key_A + (ShortCut.Letter - 'A'))));
    case TShortCut::None:
        break;
    }
    return {};
}
