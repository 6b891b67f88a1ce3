#include "remotedesktop/RemoteDesktopLaunch.h"

#include "context/AppContext.h"
#include "remotedesktop/DesktopHandler.h"
#include "remotedesktop/RemoteAddress.h"
#include "remotedesktop/SessionCredential.h"
#include "remotedesktop/SystemProgram.h"
#include "shell/BusyCursor.h"
#include "shell/Clipboard.h"

#include <map>
#include <memory>

using namespace std::chrono_literals;

namespace {
// The Remote Desktop Connections this client started, by the address they connect to.
std::map<QString, std::unique_ptr<SystemProgramRun>> sessions;

// Remote Desktop Connection logs in with the credential it finds for TERMSRV/<host>, as with one
// it remembers itself: this one lasts for the logon session at most and goes when the client ends.
// False when the user keeps a credential of their own for the host or the store refuses.
bool storeLogonCredential(AppContext &context, const RemoteAddress &server, const QString &password)
{
    const QString target = QStringLiteral("TERMSRV/") + server.host;
    if (!storeSessionCredential(target, QStringLiteral("Administrator"), password))
        return false;
    context.atProgramEnd(QStringLiteral("credential ") + target, [target] { removeSessionCredential(target); });
    return true;
}

// The connection file through its shell association.
bool openConnectionFile(AppContext &context, const QString &address)
{
    const QString path = writeConnectionFileForThisRun(context, address);
    if (path.isEmpty())
        return false;
    if (openWithDesktopHandler(path))
        return true;
    removeConnectionFileNow(context);
    return false;
}
} // namespace

void connectRemoteDesktop(AppContext &context, const QString &address, const QString &password)
{
    const std::optional<RemoteAddress> server = parseRemoteAddress(address);
    if (!server) {
        showConnectByHand(context);
        return;
    }
    // One session a server: a click while this client's session to it runs brings that forward.
    std::unique_ptr<SystemProgramRun> &session = sessions[server->authority()];
    if (session && session->runs()) {
        session->bringForward();
        return;
    }
    const bool credentialStored = storeLogonCredential(context, *server, password);
    // Given the address rather than a file: an unsigned connection file opens with a warning and
    // every redirection, the clipboard included, switched off.
    session = startSystemProgram(QStringLiteral("mstsc.exe"), {QStringLiteral("/v:") + server->authority()});
    if (session) {
        if (!credentialStored) // it asks for the password: it waits on the clipboard
            copyToClipboard(password, true);
        showBusyCursor(3s); // until its window shows
        return;
    }
    // The program the file opens in asks for the password: it waits on the clipboard.
    if (openConnectionFile(context, server->authority()))
        copyToClipboard(password, true);
    else
        showConnectByHand(context);
}

void forgetAcceptedCertificate(const QString &)
{
    // Remote Desktop Connection asks the user about a changed certificate itself.
}
