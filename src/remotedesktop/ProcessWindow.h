#pragma once

#include <QtGlobal>

// The windows of another program of this desktop, found by its process id (Linux, X11: the
// _NET_WM_PID its windows carry). Without an X server nothing is found.

// Whether the process shows a window.
bool processShowsWindow(qint64 processId);

// Asks the window manager to bring the process's window forward and activate it; false when the
// process shows none.
bool bringProcessWindowForward(qint64 processId);
