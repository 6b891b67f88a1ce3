#pragma once

#include <QPushButton>

// A push button that the keyboard reaches with Tab (a click does not focus it, so a mouse user
// sees nothing new). Focused from the keyboard it shows a dotted frame in its text colour, which
// its fill would hide otherwise; Enter or Space press it.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    ActionButton(const QString &caption, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
