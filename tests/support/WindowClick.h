#pragma once

#include <QPoint>

class QWidget;

// Moves the pointer to a point of a widget and clicks there through Qt's window-system input, as a
// pointer does, so that Qt knows where the pointer is: a menu ignores a click at a point it never
// saw the pointer move to. A click sent straight to the widget leaves that position unknown.
void clickThroughTheWindowSystem(QWidget *widget, QPoint at);
