/*
 * Line edits that show their hint as real text in grey, so text() returns the hint until the user
 * types. Key and input-method handlers clear it just before the base class inserts the input, and
 * a shared timer puts it back into fields found empty. A separate widget behind each field draws
 * its outline and changes colour with the focus.
 */
#include "account/HintField.h"

#include "shell/Controls.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {
const QColor hintTextColour(169, 169, 169);
const QColor outlineFocusColour(100, 143, 247);
const QColor outlineIdleColour(240, 239, 255);

// Arrows, Tab and bare modifiers carry no printable text, so they leave the hint standing.
bool isCharacterInput(const QKeyEvent *event)
{
    // Backspace and the paste shortcut arrive as characters too; pasting replaces the hint.
    if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste))
        return true;
    const QString text = event->text();
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}
} // namespace

HintField::HintField(QWidget *parent, const QString &name, QRect geometry, const QString &hint, Kind kind,
                     const QString &outlineName)
    : QLineEdit(parent)
    , outline_(makePictureBox(parent, outlineName, geometry.adjusted(-1, -1, 1, 1), outlineIdleColour))
    , hint_(hint)
    , kind_(kind)
{
    setObjectName(name);
    setGeometry(geometry);
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; lineedit-password-character: 42; }"));
    // The outline is created after the QLineEdit base, so it would cover the field if it stayed on
    // top; below, only its one-pixel margin shows.
    outline_->stackUnder(this);
    setText(hint_);
    setTextColour(this, hintTextColour);
}

// A password field goes back to normal echo here, as the hint would otherwise appear masked.
void HintField::restoreHintIfEmpty()
{
    if (!text().isEmpty())
        return;
    setTextColour(this, hintTextColour);
    setText(hint_);
    if (kind_ == Kind::Password)
        setEchoMode(QLineEdit::Normal);
}

void HintField::beginTyping()
{
    if (!showsHint())
        return;
    clear();
    setTextColour(this, Qt::black);
    if (kind_ == Kind::Password)
        setEchoMode(QLineEdit::Password);
}

void HintField::focusInEvent(QFocusEvent *event)
{
    setFill(outline_, outlineFocusColour);
    QLineEdit::focusInEvent(event);
}

void HintField::focusOutEvent(QFocusEvent *event)
{
    setFill(outline_, outlineIdleColour);
    QLineEdit::focusOutEvent(event);
}

void HintField::keyPressEvent(QKeyEvent *event)
{
    if (isCharacterInput(event))
        beginTyping();
    QLineEdit::keyPressEvent(event);
}

void HintField::inputMethodEvent(QInputMethodEvent *event)
{
    // Text still being composed leaves the hint in place; only committed text replaces it.
    if (!event->commitString().isEmpty())
        beginTyping();
    QLineEdit::inputMethodEvent(event);
}

QTimer *startHintTimer(QWidget *window, QList<HintField *> fields)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("时钟1"));
    timer->setInterval(10);
    // Guarded pointers turn null when a field is deleted before the window, and the tick then
    // skips it.
    QList<QPointer<HintField>> guarded(fields.cbegin(), fields.cend());
    QObject::connect(timer, &QTimer::timeout, window, [guarded] {
        for (const QPointer<HintField> &field : guarded) {
            if (field)
                field->restoreHintIfEmpty();
        }
    });
    timer->start();
    return timer;
}
