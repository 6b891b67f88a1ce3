#include "account/LoginWindow.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "connection/webFetch.h"
#include "context/AppContext.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!gbkAvailable()) {
        std::fputs("dialvps: this system has no GBK converter; the service's texts cannot be encoded.\n", stderr);
        return 2;
    }
    AppContext context;
    auto *loginWindow = makeLoginWindow(context);
    QObject::connect(loginWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    loginWindow->show();
    loginWindow->activateWindow();
    prepareWebFetch(); // loads libcurl beside the first paint rather than in the first request
    return app.exec();
}
