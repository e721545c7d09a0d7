/*
 * Installs a Qt message handler for the guard's lifetime. Every message that is not fatal goes to
 * the handler it replaced, or to standard error when there was none. A fatal one prints why no
 * display could be opened and exits at once. The destructor puts the previous handler back.
 */
#include "platform/forms/platformstartguard.h"

#include "platform/forms/display.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// The handler is a plain function pointer that can capture nothing, so the previous handler is
// kept here.
QtMessageHandler PassedOn = nullptr;

void EndOnFatal(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (Type != QtFatalMsg) {
        if (PassedOn)
            PassedOn(Type, Context, Message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(Message));
        return;
    }
    std::fprintf(stderr, "paver: %s\n", UnreachableDisplay().c_str());
    // Qt is half made: no destructor may run.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

TPlatformStartGuard::TPlatformStartGuard() : FPrevious(qInstallMessageHandler(EndOnFatal))
{
    PassedOn = FPrevious;
}

TPlatformStartGuard::~TPlatformStartGuard()
{
    qInstallMessageHandler(FPrevious);
}
