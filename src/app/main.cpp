#include "account/LoginWindow.h"
#include "app/RunningInstance.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "shell/WindowSystem.h"

#include <QApplication>
#include <QtGlobal>

int main(int argc, char *argv[])
{
    const RunningInstanceMark running;
    QApplication app(argc, argv);
    if (!gbkAvailable()) {
        // Through Qt's messages, which reach the user's console on Linux and the debugger output of
        // the Windows GUI program (DebugView shows it), where stderr goes nowhere.
        qCritical("dialvps: this system has no GBK converter; the service's texts cannot be encoded.");
        return 2;
    }
    AppContext context;
    auto *loginWindow = makeLoginWindow(context);
    QObject::connect(loginWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    loginWindow->show();
    // A Wayland compositor gives a new window the focus itself. Asked before the first input, Qt
    // would ask again for this window at every later change of focus, even while a notice blocks it.
    if (!compositorPlacesWindows())
        loginWindow->activateWindow();
    return app.exec();
}
