/*
 * Gives a list of radio buttons one Tab stop and arrow-key movement. One event filter watches the
 * buttons: an arrow key clicks the next usable button, the click toggles it, and the toggle moves
 * the Tab stop before the focus follows.
 */
#include "shell/RadioKeys.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace {

class RadioGroupKeys : public QObject {
public:
    RadioGroupKeys(const QList<QRadioButton *> &buttons, QObject *parent)
        : QObject(parent)
        , buttons_(buttons)
    {
        for (QRadioButton *button : buttons_) {
            button->installEventFilter(this);
            connect(button, &QAbstractButton::toggled, this, [this] { followCheckedButton(); });
        }
        followCheckedButton();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows count as arrows; with Shift, Ctrl or Alt held the key stays with the
        // button.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return step(watched, 1);
        case Qt::Key_Left:
        case Qt::Key_Up:
            return step(watched, -1);
        default:
            return false;
        }
    }

private:
    // Only the checked button takes Tab; the others still take a click.
    void followCheckedButton()
    {
        // Tab finds the group only while one of its buttons is checked.
        for (QRadioButton *button : buttons_)
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }

    bool step(QObject *from, int direction)
    {
        const qsizetype count = buttons_.size();
        const qsizetype start = buttons_.indexOf(static_cast<QRadioButton *>(from));
        for (qsizetype i = 1; start >= 0 && i < count; ++i) {
            // Adding count keeps the index from going negative: of three buttons, Left from 0
            // gives (0 - 1 + 3) % 3 = 2.
            QRadioButton *next = buttons_[(start + direction * i + count) % count];
            if (!next->isEnabled() || next->isHidden())
                continue;
            next->click();
            next->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        // With no other button to go to, the arrow key is still consumed, so the button's own key
        // handling does not run.
        return start >= 0;
    }

    QList<QRadioButton *> buttons_;
};

} // namespace

void makeRadioGroupKeys(const QList<QRadioButton *> &buttons)
{
    // The first button owns the filter.
    if (!buttons.isEmpty())
        new RadioGroupKeys(buttons, buttons.first());
}
