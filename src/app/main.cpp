#include "account/LoginWindow.h"
#include "app/RunCleanUp.h"
#include "app/RunningInstance.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "shell/Accessibility.h"
#include "shell/QtTexts.h"

#include <QApplication>
#include <QtGlobal>

int main(int argc, char *argv[])
{
    const RunningInstanceMark running;
    QApplication app(argc, argv);
    installAccessibility();
    useChineseQtTexts(app);
    if (!gbkAvailable()) {
        // Through Qt's messages, which reach the user's console on Linux and the debugger output of
        // the Windows GUI program (DebugView shows it), where stderr goes nowhere.
        qCritical("dialvps: this system has no GBK converter; the service's texts cannot be encoded.");
        return 2;
    }
    AppContext context;
    const RunCleanUp cleanUp(context);
    auto *loginWindow = makeLoginWindow(context);
    QObject::connect(loginWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    loginWindow->show();
    loginWindow->activateWindow();
    return QApplication::exec();
}
