#include "shell/ParkedFocus.h"

#include <QEvent>
#include <QWidget>

#include <utility>

bool ParkedFocus::park()
{
    QWidget *window = control_.window();
    if (control_.isEnabled() || window->focusWidget() != &control_)
        return false;
    // The window itself holds the focus: keys reach no control, and the window keeps it when it is
    // activated again (after a notice), where Qt would give a window without focus its first control.
    window->setFocus(Qt::OtherFocusReason);
    parked_ = true;
    return true;
}

void ParkedFocus::changed(const QEvent &event)
{
    if (event.type() != QEvent::EnabledChange || !control_.isEnabled() || !std::exchange(parked_, false))
        return;
    if (control_.window()->focusWidget() == control_.window())
        control_.setFocus(Qt::OtherFocusReason);
}
