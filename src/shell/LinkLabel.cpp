/*
 * Makes a label pressable by mouse and keyboard: a press or a copy request only emits a signal,
 * and the connected code does the work. Focus moves and state changes also pass through
 * parkedFocus_, which can hold the focus in place.
 */
#include "shell/LinkLabel.h"

#include "shell/Controls.h"
#include "shell/FocusFrame.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent)
    : ElidingLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::presentAsButton(const QString &name, bool secret)
{
    pressesAsButton_ = true;
    setAccessibleName(name);
    setSecret(secret);
}

void LinkLabel::changeEvent(QEvent *event)
{
    ElidingLabel::changeEvent(event);
    parkedFocus_.changed(*event);
}

bool LinkLabel::focusNextPrevChild(bool next)
{
    // When park() returns true, the base is not asked to move the focus, and false tells Qt that
    // it did not move.
    return !parkedFocus_.park() && ElidingLabel::focusNextPrevChild(next);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                           || event->key() == Qt::Key_Space;
    if (activates && event->modifiers() == Qt::NoModifier) {
        if (isEnabled())
            Q_EMIT released();
        // The event stays accepted, so the key does not also reach the parent's key handler.
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Q_EMIT copyRequested();
        return;
    }
    ElidingLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    ElidingLabel::paintEvent(event);
    paintFocusFrame(this, palette().color(QPalette::WindowText));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    ElidingLabel::mouseReleaseEvent(event);
    // Qt sends the release to the label that was pressed even if the pointer has left it, so
    // dragging off before letting go cancels the press.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        Q_EMIT released();
}

LinkLabel *makeLinkLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text, QColor textColour,
                         Qt::Alignment alignment)
{
    auto *label = new LinkLabel(parent);
    placeLabel(*label, name, geometry, text, textColour, alignment);
    return label;
}
