#include "WindowClick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void movePointerTo(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    QTest::mouseMove(top->windowHandle(), widget->mapTo(top, at));
}

void clickThroughTheWindowSystem(QWidget *widget, QPoint at)
{
    movePointerTo(widget, at);
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}
