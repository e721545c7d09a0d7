/*
 * The interface's timer over a QTimer it owns; it counts as enabled exactly while that QTimer is
 * running.
 */
#pragma once

#include "platform/forms/timer.h"

#include <QTimer>

class TQtTimer : public TTimer {
public:
    TQtTimer();

    void SetInterval(int Milliseconds) override { FTimer.setInterval(Milliseconds); }
    void SetEnabled(bool Enabled) override;
    bool Enabled() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};
