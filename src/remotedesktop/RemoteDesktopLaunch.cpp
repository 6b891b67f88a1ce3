#include "remotedesktop/RemoteDesktopLaunch.h"

#include "context/AppContext.h"
#include "remotedesktop/RemoteDesktopFile.h"
#include "shell/Notice.h"

namespace {
const QString connectionFileTask = QStringLiteral("connection file");
}

QString writeConnectionFileForThisRun(AppContext &context, const QString &address)
{
    // The previous click's file goes first: on Windows it is held open until then.
    removeConnectionFileNow(context);
    const std::optional<QByteArray> text = remoteDesktopFileText(address);
    std::shared_ptr<HeldFile> file = text ? saveRemoteDesktopFile(*text) : nullptr;
    if (!file)
        return {};
    QString path = file->path();
    context.atProgramEnd(connectionFileTask, [file]() mutable { file.reset(); });
    return path;
}

void removeConnectionFileNow(AppContext &context)
{
    context.runEndTaskNow(connectionFileTask);
}

void showConnectByHand(AppContext &context)
{
    showNotice(context, QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。"));
}
