#include "servers/ConsoleReplies.h"

#include "connection/Gbk.h"
#include "connection/ServiceReplies.h"
#include "connection/WebFetch.h"
#include "context/AppContext.h"
#include "remotedesktop/RemoteDesktopLaunch.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Notice.h"

#include <QPointer>

namespace {
// Fetches the screenshot and shows it once decoded; only then is 刷新 enabled again.
void fetchScreenshot(AppContext &context, ServerConsoleWindow &console)
{
    const QByteArray address = context.settings.serviceWebBase.toUtf8() + "/static/images/sszt.jpg";
    const QPointer<ServerConsoleWindow> open(&console);
    const QByteArray bytes = context.runBlocking(
        [address] { return webFetch(address, WebFetchOptions{.timeoutSeconds = 3}); });
    if (open)
        console.showScreenshot(context.screenshotDecoder.decode(bytes), context.screenshotDecodeBudget);
}
} // namespace

void handleReinstallReply(AppContext &context, const StatusReply &reply)
{
    // A reinstall this client asked for (its console waits for the answer) that the service took
    // gives the server a new certificate: the remote-desktop program is to trust it, not refuse it.
    const QString status = reply.text();
    const ServerConsoleWindow *console = context.windows.console;
    if (console && console->awaitsInstallation()
        && (status.contains(QStringLiteral("成功")) || status.contains(QStringLiteral("安装中"))))
        forgetAcceptedCertificate(fromGbk(context.state.serverDetails.remoteAddress));
    showNotice(context, status);
    if (ServerConsoleWindow *console = context.windows.console)
        console->showInstallationAnswered();
}

void handlePowerReply(AppContext &context, const StatusReply &reply)
{
    showNotice(context, reply.text());
    if (ServerConsoleWindow *console = context.windows.console)
        console->showPowerActionAnswered();
}

void handleScreenshotReply(AppContext &context, const ScreenshotReply &reply)
{
    if (ServerConsoleWindow *console = context.windows.console)
        console->stopAwaitedScreenshot();
    if (reply.outcome == ScreenshotReply::Outcome::Refused) {
        showNotice(context, reply.text);
        if (ServerConsoleWindow *console = context.windows.console)
            console->showScreenshotRefused();
        return;
    }
    ServerConsoleWindow *console = context.windows.console;
    if (!console)
        return;
    if (reply.outcome == ScreenshotReply::Outcome::Ready) {
        console->showScreenshotAwaited();
        fetchScreenshot(context, *console);
        return;
    }
    console->showScreenshotStatus(reply.text);
}
