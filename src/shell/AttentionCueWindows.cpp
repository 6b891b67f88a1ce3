#include "shell/AttentionCue.h"

#include <QWidget>

#include <windows.h>

// The taskbar button flashes and then stays lit until the window comes to the foreground. An owned
// window has no taskbar button of its own: its first owner's button flashes with it.
namespace {
void flashOne(HWND handle, DWORD flags)
{
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = handle;
    info.dwFlags = flags;
    FlashWindowEx(&info);
}

void flash(QWidget *window, DWORD flags)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    flashOne(handle, flags);
    const HWND rootOwner = GetAncestor(handle, GA_ROOTOWNER);
    if (rootOwner && rootOwner != handle)
        flashOne(rootOwner, flags);
}
} // namespace

void startAttentionCue(QWidget *window)
{
    flash(window, FLASHW_TRAY | FLASHW_TIMERNOFG);
}

void stopAttentionCue(QWidget *window)
{
    flash(window, FLASHW_STOP);
}
