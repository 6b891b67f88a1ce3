#include "servers/RemoteDesktopLaunch.h"

#include "servers/FreeRdp.h"
#include "servers/RemoteAddress.h"
#include "servers/RemoteDesktopFile.h"
#include "shell/Clipboard.h"
#include "shell/XdgMime.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// The desktop's program for the connection file, when the desktop types it as a remote-desktop
// file: a desktop that types it by its content takes it for plain text, and its program for that
// is a text editor.
bool openConnectionFile(AppContext &context, const QString &address)
{
    const QString path = writeConnectionFileForThisRun(context, address);
    if (path.isEmpty())
        return false;
    const QString type = xdgFileType(path);
    if (typedAsRemoteDesktop(type) && !xdgDefaultProgram(type).isEmpty()
        && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    removeConnectionFileNow(context);
    return false;
}

// The program registered for rdp:// addresses, given the server with the user name (never the
// password: an address shows in process lists and histories).
bool openRdpAddress(const RemoteAddress &server)
{
    if (xdgDefaultProgram(QStringLiteral("x-scheme-handler/rdp")).isEmpty())
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("rdp"));
    url.setUserName(QStringLiteral("Administrator"));
    url.setHost(server.host);
    if (server.port)
        url.setPort(server.port);
    return url.isValid() && QDesktopServices::openUrl(url);
}
} // namespace

void connectRemoteDesktop(AppContext &context, const QString &address, const QString &password)
{
    const std::optional<RemoteAddress> server = parseRemoteAddress(address);
    if (server) {
        // The programs opened through the desktop ask for the password: it waits on the clipboard.
        if (openConnectionFile(context, address) || openRdpAddress(*server)) {
            copyToClipboard(password, true);
            return;
        }
        if (startFreeRdp(context, *server, password))
            return;
    }
    showConnectByHand(context);
}
