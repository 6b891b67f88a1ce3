#pragma once

#include <QString>

// The notices of the remote-desktop link.
inline const QString byHand = QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。");

inline QString nothingToConnect(const char *freeRdpPackage)
{
    return QStringLiteral("无法自动连接远程桌面：本机没有可用的远程桌面程序。请安装 %1 或 remmina-plugin-rdp"
                          "（例如 sudo apt install %1）后重试，或单击复制远程连接地址，用远程桌面程序手动连接。")
        .arg(QLatin1String(freeRdpPackage));
}

inline QString certificateRefused(const QString &store, const char *host, int port)
{
    return QStringLiteral("远程桌面程序拒绝了服务器的证书：它与上次连接时记下的不同（重装系统后会这样）。"
                          "如确认无误，请删除远程桌面程序记下的该服务器证书（%1 中 %2 端口 %3 的记录）后重试，"
                          "或单击复制远程连接地址，用远程桌面程序手动连接。")
        .arg(store, QLatin1String(host))
        .arg(port);
}

inline QString connectionFailed(int exitCode)
{
    return QStringLiteral("远程桌面连接失败（FreeRDP 退出码 %1），请确认服务器已开机、网络畅通后重试，"
                          "或单击复制远程连接地址和密码，用远程桌面程序手动连接。")
        .arg(exitCode);
}

inline QString passwordRefused(int exitCode)
{
    return QStringLiteral("远程桌面登录失败（FreeRDP 退出码 %1）：服务器不接受管理员密码，请刷新服务器信息后重试，"
                          "或单击复制远程连接地址和密码，用远程桌面程序手动连接。")
        .arg(exitCode);
}

inline QString noDisplay(int exitCode)
{
    return QStringLiteral("远程桌面程序无法打开窗口（FreeRDP 退出码 %1：没有可用的图形显示），请在图形桌面中重试，"
                          "或单击复制远程连接地址和密码，用远程桌面程序手动连接。")
        .arg(exitCode);
}

inline QString optionRefused(int exitCode)
{
    return QStringLiteral("远程桌面程序不接受本软件给它的连接参数（FreeRDP 退出码 %1），请更新远程桌面程序后重试，"
                          "或单击复制远程连接地址和密码，用远程桌面程序手动连接。")
        .arg(exitCode);
}
