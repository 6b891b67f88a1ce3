#include "shell/ActionButton.h"

#include "shell/FocusFrame.h"

#include <QKeyEvent>

void ActionButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ActionButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    parkedFocus_.changed(*event);
}

bool ActionButton::focusNextPrevChild(bool next)
{
    return !parkedFocus_.park() && QPushButton::focusNextPrevChild(next);
}

void ActionButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    paintFocusFrame(this, palette().color(QPalette::ButtonText));
}
