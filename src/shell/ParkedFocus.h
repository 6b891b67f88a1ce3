#pragma once

#include <QtGlobal>

class QEvent;
class QWidget;

// Keeps the keyboard focus of a control that is disabled while it has it (its press sent a
// request and it waits for the answer): Qt would hand the focus to the next control, where a
// second press of the same key would act. The window itself takes the focus instead, and the
// control takes it back when it is enabled again, unless the user has put it elsewhere meanwhile.
class ParkedFocus {
public:
    Q_DISABLE_COPY_MOVE(ParkedFocus)
    ~ParkedFocus() = default;
    explicit ParkedFocus(QWidget &control)
        : control_(control)
    {
    }

    // From the control's focusNextPrevChild: true when the control is being disabled with the
    // focus, which then goes to its window.
    bool park();
    // From the control's changeEvent.
    void changed(const QEvent &event);

private:
    QWidget &control_;
    bool parked_ = false;
};
