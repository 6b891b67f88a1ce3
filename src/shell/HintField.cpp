#include "shell/HintField.h"

#include "shell/Controls.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {
const QColor hintTextColour(169, 169, 169);
const QColor outlineFocusColour(100, 143, 247);
const QColor outlineIdleColour(240, 239, 255);

// Input methods keep away from a password field, also while it shows its hint unmasked.
constexpr Qt::InputMethodHints passwordHints = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                               | Qt::ImhNoAutoUppercase;

// What an edit that replaced the range [start, end) of the hint inserted; empty when it only
// removed text.
QString insertedText(const QString &hint, const QString &edited, int start, int end)
{
    start = std::clamp(start, 0, int(hint.size()));
    end = std::clamp(end, start, int(hint.size()));
    const QStringView before = QStringView(hint).left(start);
    const QStringView after = QStringView(hint).mid(end);
    const qsizetype insertedLength = edited.size() - before.size() - after.size();
    if (insertedLength <= 0 || !edited.startsWith(before) || !edited.endsWith(after))
        return {};
    return edited.mid(start, insertedLength);
}
} // namespace

// Qt hands every change of a line edit's text to its validator before the change is shown or
// signalled, and takes the text back as the validator leaves it.
class HintField::FirstInputRule : public QValidator {
public:
    explicit FirstInputRule(HintField *field)
        : QValidator(field)
        , field_(field)
    {
    }

    State validate(QString &text, int &cursor) const override
    {
        field_->takeFirstInput(text, cursor);
        return Acceptable;
    }

private:
    HintField *field_;
};

HintField::HintField(QWidget *parent, const QString &name, QRect geometry, const QString &hint, Kind kind,
                     const QString &outlineName)
    : QLineEdit(parent)
    , outline_(makePictureBox(parent, outlineName, geometry.adjusted(-1, -1, 1, 1), outlineIdleColour))
    , hint_(hint)
    , kind_(kind)
{
    setObjectName(name);
    setAccessibleName(hint); // named by its hint whether it shows the hint or holds text
    setGeometry(geometry);
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; lineedit-password-character: 42; }"));
    outline_->stackUnder(this);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { shownText_ = text; });
    connect(this, &QLineEdit::cursorPositionChanged, this, &HintField::rememberEditRange);
    connect(this, &QLineEdit::selectionChanged, this, &HintField::keepHintUnselected);
    connect(this, &QLineEdit::selectionChanged, this, &HintField::rememberEditRange);
    setText(hint_);
    setTextColour(this, hintTextColour);
    setMasked(false);
    setValidator(new FirstInputRule(this));
}

void HintField::restoreHintIfEmpty()
{
    if (!text().isEmpty())
        return;
    setTextColour(this, hintTextColour);
    setText(hint_);
    setMasked(false);
}

void HintField::takeFirstInput(QString &text, int &cursor)
{
    if (shownText_ != hint_ || text == hint_)
        return;
    text = insertedText(hint_, text, editStart_, editEnd_);
    cursor = int(text.size());
    shownText_ = text; // Qt validates the text once more when it takes it back
    setTextColour(this, Qt::black);
    setMasked(true);
}

void HintField::rememberEditRange()
{
    editStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
    editEnd_ = hasSelectedText() ? selectionEnd() : cursorPosition();
}

void HintField::keepHintUnselected()
{
    if (showsHint() && hasSelectedText())
        deselect();
}

void HintField::setMasked(bool masked)
{
    if (kind_ != Kind::Password)
        return;
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    setInputMethodHints(inputMethodHints() | passwordHints);
}

void HintField::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of an unfilled field acts on nothing but a paste: Cut, Copy and Delete are off
    // already, the hint being unselected, and Select All would have nothing to select.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (showsHint()) {
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "Select All")))
                action->setEnabled(false);
        }
    }
    menu->popup(event->globalPos());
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
    // Backspace counts as input even where it would delete nothing.
    if (event->key() == Qt::Key_Backspace && showsHint())
        setText(QString());
    QLineEdit::keyPressEvent(event);
}

void HintField::inputMethodEvent(QInputMethodEvent *event)
{
    // A password field never shows what an input method is composing; only commits reach it.
    if (kind_ == Kind::Password && !event->preeditString().isEmpty()) {
        QInputMethodEvent commitOnly;
        commitOnly.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&commitOnly);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

namespace {
// Lets the window's hint timer run only while one of its fields is empty and the window is
// shown, so that a window at rest never wakes up.
class HintTimerGate : public QObject {
public:
    HintTimerGate(QTimer *timer, QWidget *window, const QList<HintField *> &fields)
        : QObject(timer)
        , timer_(timer)
        , window_(window)
        , fields_(fields.cbegin(), fields.cend())
    {
        window->installEventFilter(this);
        for (HintField *field : fields) {
            connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
                if (text.isEmpty() && window_->isVisible())
                    startUnlessRunning();
            });
        }
        connect(timer, &QTimer::timeout, this, &HintTimerGate::tick);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            timer_->stop();
        else if (event->type() == QEvent::Show && anyFieldEmpty())
            startUnlessRunning();
        return false;
    }

private:
    // A running timer keeps its phase, so no field waits more than one period.
    void startUnlessRunning()
    {
        if (!timer_->isActive())
            timer_->start();
    }

    void tick()
    {
        for (const QPointer<HintField> &field : fields_) {
            if (field)
                field->restoreHintIfEmpty();
        }
        if (!anyFieldEmpty())
            timer_->stop();
    }

    bool anyFieldEmpty() const
    {
        return std::any_of(fields_.cbegin(), fields_.cend(),
                           [](const QPointer<HintField> &field) { return field && field->text().isEmpty(); });
    }

    QTimer *timer_;
    QWidget *window_;
    QList<QPointer<HintField>> fields_;
};
} // namespace

HintField *makeField(QWidget *parent, const char *name, QRect geometry, const char *hint, HintField::Kind kind,
                     const char *outlineName)
{
    return new HintField(parent, QString::fromUtf8(name), geometry, QString::fromUtf8(hint), kind,
                         QString::fromUtf8(outlineName));
}

QTimer *makeHintTimer(QWidget *window, const QList<HintField *> &fields)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("时钟1"));
    timer->setInterval(10);
    new HintTimerGate(timer, window, fields);
    return timer;
}
