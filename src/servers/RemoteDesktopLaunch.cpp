#include "servers/RemoteDesktopLaunch.h"

#include "context/AppContext.h"
#include "servers/RemoteDesktopFile.h"
#include "shell/Notice.h"

#include <QFile>

QString writeConnectionFileForThisRun(AppContext &context, const QString &address)
{
    const std::optional<QByteArray> text = remoteDesktopFileText(address);
    QString path = text ? saveRemoteDesktopFile(*text) : QString();
    if (!path.isEmpty())
        context.atProgramEnd(QStringLiteral("connection file"), [path] { QFile::remove(path); });
    return path;
}

void showConnectByHand(AppContext &context)
{
    showNotice(context, QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。"));
}
