/*
 * Moves the cursor, then injects button down and up in one SendInput call, succeeding only if both
 * were inserted.
 */
#include "support/ScreenClick.h"

#include <windows.h>

bool clickOnScreen(QPoint at)
{
    if (!SetCursorPos(at.x(), at.y()))
        return false;
    INPUT presses[2] = {};
    presses[0].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].type = INPUT_MOUSE;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, presses, sizeof(INPUT)) == 2;
}
