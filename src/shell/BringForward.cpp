/*
 * Shows windows or brings them forward; a null or hidden window is left alone and reported as
 * false.
 */
#include "shell/BringForward.h"

#include <QWidget>

bool bringForward(QWidget *window)
{
    if (!window || !window->isVisible())
        return false;
    // Clears only the minimized bit, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return true;
}

void showOpened(QWidget *window)
{
    window->show();
    window->activateWindow();
}
