#pragma once

#include <QLineEdit>
#include <QList>
#include <QRect>

class QTimer;

// An entry field whose hint is its real text while it is unfilled. The first input removes the
// hint and keeps exactly what that input inserted, in black and, for a password field, masked;
// the window's timer puts the hint back once the field is empty. The outline box under the field
// turns blue while the field has the focus. The hint is never selected, so that nothing (the edit
// menu, the keyboard's Cut and Copy, the X11 selection) takes it for text the user typed.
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
    bool isPassword() const { return kind_ == Kind::Password; }
    // Puts the hint back, grey and unmasked, when the text is empty.
    void restoreHintIfEmpty();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    class FirstInputRule;

    // Called for every change of the text before it is shown. A change away from the hint is
    // the first input, whatever made it: keys, input methods, a paste from the keyboard, the
    // context menu or the selection, a drop. The hint goes and what the change inserted stays.
    void takeFirstInput(QString &text, int &cursor);
    void rememberEditRange();
    void keepHintUnselected();
    void setMasked(bool masked);

    QWidget *outline_;
    QString hint_;
    Kind kind_;
    QString shownText_; // the text before the change under way
    int editStart_ = 0; // the selection, or the cursor, that the next edit replaces
    int editEnd_ = 0;
};

// The window's 10 ms timer 时钟1 that restores the hints of its fields, in the given order. It runs
// from the moment a field becomes empty until no field is empty, and never while the window is
// hidden.
QTimer *makeHintTimer(QWidget *window, const QList<HintField *> &fields);

// A hint field and its outline, their names and the hint given in UTF-8: how the windows build
// their entry fields.
HintField *makeField(QWidget *parent, const char *name, QRect geometry, const char *hint, HintField::Kind kind,
                     const char *outlineName);
