#pragma once

#include <QtGlobal>

// While it lives, Qt's failure to start its platform (an unreachable
// display, an unknown QT_QPA_PLATFORM), which Qt reports as a fatal message
// and an abort, ends the program instead with exit status 1 and one plain
// line on standard error. Qt's other messages meanwhile are held back, and go
// where they went when it ends, but for its notice that XDG_RUNTIME_DIR is not
// set, which is no fault; with QT_DEBUG_PLUGINS set they all go there at
// once, and the fatal one too.
class TPlatformStartGuard {
public:
    TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard &) = delete;
    TPlatformStartGuard &operator=(const TPlatformStartGuard &) = delete;
    ~TPlatformStartGuard();

private:
    QtMessageHandler FPrevious;
};
