#pragma once

#include <Qt>

class QWidget;

// What a borderless window with a title strip of its own takes from the desktop's conventions.
// Windows: the system menu on Alt+Space and on a right-click of the title strip (移动 and 关闭;
// 最小化 where the window can be minimised), and minimising from the taskbar button. On X the
// window manager's own bindings open its window menu.

// The window flags that give the window these conventions; canMinimise: it has a minimise button.
Qt::WindowFlags systemMenuFlags(bool canMinimise);
// Opens the window's system menu at the pointer and carries out the command chosen; false where the
// desktop has no such menu for the window.
bool openSystemMenu(QWidget *window);
