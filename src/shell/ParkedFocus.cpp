#include "shell/ParkedFocus.h"

#include <QEvent>
#include <QWidget>

#include <utility>

bool ParkedFocus::park()
{
    if (control_.isEnabled() || control_.window()->focusWidget() != &control_)
        return false;
    parked_ = true;
    return true;
}

void ParkedFocus::changed(const QEvent &event)
{
    if (event.type() != QEvent::EnabledChange || !control_.isEnabled() || !std::exchange(parked_, false))
        return;
    if (!control_.window()->focusWidget())
        control_.setFocus(Qt::OtherFocusReason);
}
