#include "shell/SystemMenu.h"

#include <QWidget>

#include <windows.h>

// The menu as Qt opens it on Alt+Space: the items the window's flags allow.
bool openSystemMenu(QWidget *window)
{
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return false;
    const auto allow = [menu](UINT command, bool allowed) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED));
    };
    allow(SC_RESTORE, false); // never maximised, and shown: not minimised
    allow(SC_MOVE, true);
    allow(SC_SIZE, false); // every window has a fixed size
    allow(SC_MINIMIZE, window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    allow(SC_MAXIMIZE, false);
    allow(SC_CLOSE, true);
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    POINT at{};
    GetCursorPos(&at);
    const UINT command = UINT(TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                               at.x, at.y, hwnd, nullptr));
    if (command)
        PostMessageW(hwnd, WM_SYSCOMMAND, command, 0);
    return true;
}

Qt::WindowFlags systemMenuFlags(bool canMinimise)
{
    // WS_SYSMENU, and WS_MINIMIZEBOX, without which a taskbar click does not minimise the window.
    Qt::WindowFlags flags = Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint;
    if (canMinimise)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}
