#include "shell/AttentionCue.h"

#include <QWidget>

#include <windows.h>

// The taskbar button flashes and then stays lit until the window comes to the foreground.
namespace {
void flash(QWidget *window, DWORD flags)
{
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = reinterpret_cast<HWND>(window->winId());
    info.dwFlags = flags;
    FlashWindowEx(&info);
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
