#pragma once

#include <QtGlobal>

// While it lives, Qt's failure to start its platform (an unreachable
// display, an unknown QT_QPA_PLATFORM), which Qt reports as a fatal message
// and an abort, ends the program instead with exit status 1 and a plain
// message on standard error. Other messages go where they went.
class TPlatformStartGuard {
public:
    TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard &) = delete;
    TPlatformStartGuard &operator=(const TPlatformStartGuard &) = delete;
    ~TPlatformStartGuard();

private:
    QtMessageHandler FPrevious;
};
