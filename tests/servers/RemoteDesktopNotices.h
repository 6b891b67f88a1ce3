/*
 * Keeps the exact wording of the remote-desktop notices in one place, as inline constants that
 * several test sources can include without duplicate definitions.
 */
#pragma once

#include <QString>

// The notices of the remote-desktop link.
inline const QString byHand = QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。");
inline const QString certificateRefused = QStringLiteral(
    "远程桌面程序拒绝了服务器的证书：它与上次连接时记下的不同（重装系统后会这样）。"
    "如确认无误，请删除远程桌面程序记下的该服务器证书（~/.config/freerdp 中）后重试，"
    "或单击复制远程连接地址，用远程桌面程序手动连接。");
inline const QString connectionFailed147 = QStringLiteral(
    "远程桌面连接失败（FreeRDP 退出码 147），请确认服务器已开机、网络畅通后重试，"
    "或单击复制远程连接地址和密码，用远程桌面程序手动连接。");
