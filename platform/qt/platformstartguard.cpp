#include "platform/qt/platformstartguard.h"

#include "platform/qt/display.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

QtMessageHandler PassedOn = nullptr;

// Qt's own messages while the platform starts are held back: when it fails
// they only say in Qt's words what the one line says, and end up a screenful
// before it. They are passed on once it has started, and shown as they come
// where QT_DEBUG_PLUGINS, Qt's switch for finding out why a platform plugin
// fails, asks for Qt's diagnostics.
struct THeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

std::mutex HeldLock;
std::vector<THeldMessage> Held;
bool ShowAsTheyCome = false;

void PassOn(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (PassedOn)
        PassedOn(Type, Context, Message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(Message));
}

// Where no session gives XDG_RUNTIME_DIR (a root shell, su, a container),
// Qt makes a folder of its own in the temporary folder, and says so at
// every start, as if something had failed; nothing has.
bool IsRuntimeFolderNotice(const QString &Message)
{
    return Message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to"));
}

void HoldOrEndOnFatal(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (Type != QtFatalMsg) {
        if (ShowAsTheyCome) {
            PassOn(Type, Context, Message);
            return;
        }
        if (IsRuntimeFolderNotice(Message))
            return;
        const std::scoped_lock Lock(HeldLock);
        Held.push_back({Type, QByteArray(Context.category), Message});
        return;
    }
    // Passed on, a fatal message would abort.
    if (ShowAsTheyCome)
        std::fprintf(stderr, "%s\n", qPrintable(Message));
    std::fprintf(stderr, "paver: %s\n", UnreachableDisplay().c_str());
    // Qt is half made: no destructor may run.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

TPlatformStartGuard::TPlatformStartGuard() : FPrevious(qInstallMessageHandler(HoldOrEndOnFatal))
{
    PassedOn = FPrevious;
    ShowAsTheyCome = qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
}

TPlatformStartGuard::~TPlatformStartGuard()
{
    qInstallMessageHandler(FPrevious);
    const std::scoped_lock Lock(HeldLock);
    for (const THeldMessage &Message : Held) {
        const QMessageLogContext Context(nullptr, 0, nullptr, Message.Category.isEmpty() ? nullptr : Message.Category.constData());
        PassOn(Message.Type, Context, Message.Text);
    }
    Held.clear();
}
