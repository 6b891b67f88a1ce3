#pragma once

#include <QList>
#include <QString>

#include <gtest/gtest.h>

class QWidget;

// Keys pressed on the X server's keyboard (xdotool), as a person presses them.

// Presses keys in xdotool's syntax ("Tab", "shift+Tab", "Return", "Menu"), one after the other.
bool press(const QString &keys);
// Waits until the keyboard focus is on the widget.
bool focusReaches(QWidget *widget);
// Shows a window and waits until the keyboard's input goes to it, for Qt and for the X server.
bool activated(QWidget *window);
// Moves the pointer to the screen's corner, away from every window.
bool pointerAway();

// From the last control of `order`, Tab reaches the first and then each of the others, one press
// each, and Shift+Tab walks them back and wraps to the last: nothing else takes the focus. Each
// button and link shows, focused, a frame that stands out from what it showed unfocused.
::testing::AssertionResult tabWalks(QWidget *window, const QList<QWidget *> &order);
