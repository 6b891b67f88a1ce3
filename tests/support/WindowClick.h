#pragma once

#include <QPoint>

class QWidget;

// The pointer moved, and clicked, at a point of a widget through Qt's window-system input as a real
// pointer is, so that Qt knows where the pointer is. A menu takes a click only once the pointer has
// moved from where it was when the menu opened: open a menu with the pointer moved there first.
// Mouse events sent straight to a widget leave the pointer's position unknown.
void movePointerTo(QWidget *widget, QPoint at);
void clickThroughTheWindowSystem(QWidget *widget, QPoint at);
