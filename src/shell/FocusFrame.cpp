/*
 * Draws a dotted frame on a widget that holds the focus, provided its window is in keyboard
 * navigation.
 */
#include "shell/FocusFrame.h"

#include <QPainter>
#include <QWidget>

void paintFocusFrame(QWidget *widget, QColor colour)
{
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(widget);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    // An outline one pixel wide reaches one pixel past its rectangle, hence 3 against 2: in a
    // widget 100 wide it covers columns 2 to 97, two free on each side.
    painter.drawRect(widget->rect().adjusted(2, 2, -3, -3));
}
