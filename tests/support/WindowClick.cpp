#include "WindowClick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void clickThroughTheWindowSystem(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    const QPoint inWindow = widget->mapTo(top, at);
    QTest::mouseMove(window, inWindow);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}
