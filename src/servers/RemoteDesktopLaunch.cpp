#include "servers/RemoteDesktopLaunch.h"

#include "servers/RemoteDesktopFile.h"
#include "shell/Clipboard.h"
#include "shell/DesktopHandler.h"
#include "shell/Notice.h"

void connectRemoteDesktop(NoticeHost &notices, const QString &address, const QString &password)
{
    const std::optional<QByteArray> text = remoteDesktopFileText(address);
    const QString path = text ? saveRemoteDesktopFile(*text) : QString();
    if (!path.isEmpty()) {
        copyToClipboard(password, true);
        if (openWithDesktopHandler(path))
            return;
    }
    showNotice(notices, QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。"));
}
