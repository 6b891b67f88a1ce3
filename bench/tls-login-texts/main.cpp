// The memory floor for the start-up benchmark: the bare window with the login window's texts,
// doing the client's start-up work on the wire through the client's own code and nothing of its
// windows' logic. Once shown, it fetches DIALVPS_WEB_BASE/ip.txt over HTTPS off the GUI thread
// (libcurl is loaded by that first request) and opens the TCP connection to the host it names
// with Qt Network; then its title reads "tls-connected". It stays until it is ended.
#include "LoginTexts.h"
#include "connection/OffThread.h"
#include "connection/ServiceConnection.h"
#include "connection/WebFetch.h"

#include <QApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("tls-login-texts"));
    placeLoginTexts(window);
    QTcpSocket service;
    window.show();
    QTimer::singleShot(0, &window, [&window, &service] {
        const QByteArray address = qgetenv("DIALVPS_WEB_BASE") + "/ip.txt";
        const QByteArray host = hostOfAddressFile(
            runOffThread([address] { return webFetch(address, {.bodyLimit = maxHostBytes + 1}); }));
        if (!host.isEmpty() && connectService(service, QString::fromLatin1(host)))
            window.setWindowTitle(QStringLiteral("tls-connected"));
    });
    return app.exec();
}
