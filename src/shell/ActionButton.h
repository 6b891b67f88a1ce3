#pragma once

#include <QPushButton>

// A push button that shows the focus as a dotted frame in its text colour once its window's focus
// has moved by the keyboard (its fill would hide the style's own frame; a mouse user who never
// pressed Tab sees nothing new). Enter, as Space, presses it when it has the focus.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
