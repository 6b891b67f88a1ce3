#include "servers/RemoteDesktopLaunch.h"

#include "shell/Clipboard.h"
#include "shell/DesktopHandler.h"

void connectRemoteDesktop(AppContext &context, const QString &address, const QString &password)
{
    const QString path = writeConnectionFileForThisRun(context, address);
    if (!path.isEmpty()) {
        copyToClipboard(password, true);
        if (openWithDesktopHandler(path))
            return;
    }
    showConnectByHand(context);
}
