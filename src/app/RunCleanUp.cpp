#include "app/RunCleanUp.h"

#include "context/AppContext.h"
#include "context/EndRequest.h"
#include "remotedesktop/RemoteDesktopFile.h"
#include "shell/Clipboard.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
// The context whose end tasks the program's end runs; only while a RunCleanUp lives.
// Signal and atexit handlers reach nothing but globals.
AppContext *runningContext = nullptr; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void runEndTasks()
{
    if (runningContext)
        runningContext->runEndTasks();
}
} // namespace

RunCleanUp::RunCleanUp(AppContext &context)
{
    removeRemoteDesktopFilesOfEndedRuns();
    context.atProgramEnd(QStringLiteral("clipboard secret"), clearSecretFromClipboard);
    runningContext = &context;
    static const bool atExit = std::atexit(runEndTasks) == 0;
    static const bool onRequest = onEndRequest([](int request) {
        runEndTasks();
        endAsRequested(request);
    });
    if (!atExit || !onRequest)
        qWarning("dialvps: files of this run may stay behind when it is ended from outside");
    quitting_ = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, runEndTasks);
}

RunCleanUp::~RunCleanUp()
{
    QObject::disconnect(quitting_);
    runningContext = nullptr;
}
