#include "context/EndRequest.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

// Windows calls a console's control handler on a thread of its own and ends the process once it
// returns (for a close, logoff or shutdown): the handler waits until the event loop has run the
// program's.

namespace {
std::function<void(int)> endHandler;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return FALSE;
    QMetaObject::invokeMethod(application, [event] { endHandler(int(event)); }, Qt::BlockingQueuedConnection);
    return TRUE;
}
} // namespace

bool onEndRequest(std::function<void(int request)> handler)
{
    endHandler = std::move(handler);
    return SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
}

void endAsRequested(int)
{
    // What the system's own handler ends a process with on a console's events.
    ExitProcess(STATUS_CONTROL_C_EXIT);
}
