#pragma once

#include <QLineEdit>
#include <QList>
#include <QRect>

class QTimer;

// An entry field whose hint is its real text while it is unfilled. The first character typed
// (a printable key, Backspace, or an input-method commit) removes the hint, turns the text black
// and, for a password field, masks the input; the window's timer puts the hint back once empty.
// The outline box under the field turns blue while the field has the focus.
class HintField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Plain, Password };

    // Creates the outline box (outlineName, one pixel larger on every side) and the field on it.
    HintField(QWidget *parent, const QString &name, QRect geometry, const QString &hint, Kind kind,
              const QString &outlineName);

    QWidget *outline() const { return outline_; }
    const QString &hint() const { return hint_; }
    // True when the field is unfilled: its text equals its hint.
    bool showsHint() const { return text() == hint_; }
    // Puts the hint back, grey and unmasked, when the text is empty.
    void restoreHintIfEmpty();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void beginTyping();

    QWidget *outline_;
    QString hint_;
    Kind kind_;
};

// The window's 10 ms timer 时钟1 that restores the hints of its fields, in the given order.
QTimer *startHintTimer(QWidget *window, QList<HintField *> fields);
