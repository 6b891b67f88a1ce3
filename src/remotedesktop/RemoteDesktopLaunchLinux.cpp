#include "remotedesktop/RemoteDesktopLaunch.h"

#include "context/AppContext.h"
#include "remotedesktop/DesktopEntry.h"
#include "remotedesktop/FreeRdp.h"
#include "remotedesktop/RemoteAddress.h"
#include "remotedesktop/RemoteDesktopFile.h"
#include "remotedesktop/XdgMime.h"
#include "shell/BusyCursor.h"
#include "shell/Clipboard.h"
#include "shell/Notice.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <utility>

using namespace std::chrono_literals;

namespace {
// Whether the desktop file's program is there and takes an rdp:// address or a connection file:
// FreeRDP's own desktop files start a client that refuses rdp:// and asks for the password in a
// terminal, so FreeRDP is better started directly, with the password on its input.
bool usableHandler(const QString &desktopFileId)
{
    const QString path = xdgDesktopFilePath(desktopFileId);
    QFile entry(path);
    if (path.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return false;
    const QString program = desktopEntryProgram(entry.read(qint64{64} * 1024));
    if (program.isEmpty() || QFileInfo(program).fileName().contains(QLatin1String("freerdp"), Qt::CaseInsensitive))
        return false;
    return QFileInfo(program).isAbsolute() ? QFileInfo(program).isExecutable()
                                           : !QStandardPaths::findExecutable(program).isEmpty();
}

QString nothingCanConnectNotice()
{
    const bool bookworm = QSysInfo::productType() == QLatin1String("debian")
                          && QSysInfo::productVersion() == QLatin1String("12");
    const QString freeRdp = bookworm ? QStringLiteral("freerdp2-x11") : QStringLiteral("freerdp3-x11");
    return QStringLiteral("无法自动连接远程桌面：本机没有可用的远程桌面程序。请安装 %1 或 remmina-plugin-rdp"
                          "（例如 sudo apt install %1）后重试，或单击复制远程连接地址，用远程桌面程序手动连接。")
        .arg(freeRdp);
}

// One click's hand-off, route after route until one starts a program: the desktop's program for
// the connection file, the one for rdp:// addresses, FreeRDP's client. No step waits: each goes on
// when the desktop's answer comes.
class RouteTrial : public QObject {
public:
    Q_DISABLE_COPY_MOVE(RouteTrial)
    RouteTrial(AppContext &context, RemoteAddress server, QString password)
        : context_(context)
        , server_(std::move(server))
        , password_(std::move(password))
    {
        context_.remoteDesktopStarts.insert(server_.authority());
        context_.atProgramEnd(QStringLiteral("routes to ") + server_.authority(),
                              [self = QPointer(this)] { delete self.data(); });
        showBusyCursor(5s);
        tryConnectionFile();
    }
    ~RouteTrial() override { context_.remoteDesktopStarts.erase(server_.authority()); }

private:
    void tryConnectionFile()
    {
        const QString path = writeConnectionFileForThisRun(context_, server_.authority());
        if (path.isEmpty())
            return tryRdpAddress();
        const auto next = [this] {
            removeConnectionFileNow(context_);
            tryRdpAddress();
        };
        askXdgFileType(path, this, [this, path, next](const QString &type) {
            if (!typedAsRemoteDesktop(type))
                return next();
            askXdgDefaultProgram(type, this, [this, path, next](const QString &program) {
                if (!usableHandler(program))
                    return next();
                xdgOpen(path, this, [this, next](bool opened) { opened ? handedOver() : next(); });
            });
        });
    }

    // Given the user name, never the password: an address shows in process lists and histories.
    void tryRdpAddress()
    {
        QUrl url;
        url.setScheme(QStringLiteral("rdp"));
        url.setUserName(QStringLiteral("Administrator"));
        url.setHost(server_.host);
        if (server_.port)
            url.setPort(server_.port);
        askXdgDefaultProgram(QStringLiteral("x-scheme-handler/rdp"), this, [this, url](const QString &program) {
            if (!url.isValid() || !usableHandler(program))
                return tryFreeRdp();
            xdgOpen(url.toString(QUrl::FullyEncoded), this,
                    [this](bool opened) { opened ? handedOver() : tryFreeRdp(); });
        });
    }

    void tryFreeRdp()
    {
        if (!startFreeRdp(context_, server_, password_,
                          [this](bool started) { started ? deleteLater() : nothingCanConnect(); }))
            nothingCanConnect();
    }

    // The programs opened through the desktop ask for the password: it waits on the clipboard.
    void handedOver()
    {
        copyToClipboard(password_, true);
        showBusyCursor(3s); // until the program's window shows
        deleteLater();
    }

    // After the handler that called: a notice's modal loop does not run inside QProcess's.
    void nothingCanConnect()
    {
        endBusyCursor();
        QMetaObject::invokeMethod(
            this,
            [this] {
                showNotice(context_, nothingCanConnectNotice());
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    AppContext &context_;
    const RemoteAddress server_;
    const QString password_;
};
} // namespace

void connectRemoteDesktop(AppContext &context, const QString &address, const QString &password)
{
    const std::optional<RemoteAddress> server = parseRemoteAddress(address);
    if (!server) {
        showConnectByHand(context);
        return;
    }
    // One session a server: a second click while one starts does nothing, and one while FreeRDP's
    // session runs brings that forward.
    if (context.remoteDesktopStarts.contains(server->authority()) || bringFreeRdpSessionForward(context, *server))
        return;
    new RouteTrial(context, *server, password);
}

void forgetAcceptedCertificate(const QString &address)
{
    if (const std::optional<RemoteAddress> server = parseRemoteAddress(address))
        forgetFreeRdpCertificate(*server);
}
