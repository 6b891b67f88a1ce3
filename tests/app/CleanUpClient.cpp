// The client reduced to its clean-up, as a process for the tests to end: it writes the connection
// file and copies the password as a click does, prints the file's path and runs until it is ended.

#include "app/RunCleanUp.h"
#include "context/AppContext.h"
#include "remotedesktop/RemoteDesktopLaunch.h"
#include "shell/Clipboard.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dialvps"));
    AppContext context;
    const RunCleanUp cleanUp(context);
    const QString path = writeConnectionFileForThisRun(context, QStringLiteral("10.1.2.3:3389"));
    copyToClipboard(QStringLiteral("Pa55|word"), true);
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return app.exec();
}
