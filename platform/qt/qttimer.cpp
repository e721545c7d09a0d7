/*
 * A QTimer whose timeouts reach OnTimer through the application; enabling a running timer restarts
 * it from a full interval.
 */
#include "platform/qt/qttimer.h"

#include "platform/forms/application.h"

TQtTimer::TQtTimer()
{
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        if (OnTimer)
            Application->CallHandler(OnTimer);
    });
}

void TQtTimer::SetEnabled(bool Enabled)
{
    if (Enabled)
        FTimer.start();
    else
        FTimer.stop();
}
