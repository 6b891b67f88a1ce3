#pragma once

#include "shell/ParkedFocus.h"

#include <QPushButton>

// A push button that shows the focus as a dotted frame in its text colour once its window's focus
// has moved by the keyboard (its fill would hide the style's own frame; a mouse user who never
// pressed Tab sees nothing new). Enter, as Space, presses it when it has the focus. Disabled with
// the focus, it keeps it (ParkedFocus).
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ParkedFocus parkedFocus_{*this};
};
