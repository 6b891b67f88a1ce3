/*
 * Presents a hint field to screen readers as editable text without giving away a password or
 * passing off a hint as content. The text, its length, the cursor and the selection that are read
 * out all go through readable(), which is empty in both those cases. Requests that change the
 * cursor or the selection go straight to the field. The factory makes this object for hint fields
 * alone, once installed.
 */
#include "shell/HintFieldAccessible.h"

#include "shell/HintField.h"

#include <QAccessibleWidget>

namespace {

class HintFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HintFieldAccessible(HintField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Assistive tools reach the text functions only through this cast; the base class does not
        // know of the text interface added here.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->isPassword(); // also while its hint stands in it
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the value is replaced; the name and the other kinds come from the base class, so
        // the hint still serves as the field's name.
        if (kind == QAccessible::Value)
            return readable();
        return QAccessibleWidget::text(kind);
    }

    // The text a screen reader may read: none for a password or a hint, else the field's text.
    QString readable() const { return field()->isPassword() || field()->showsHint() ? QString() : field()->text(); }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: for "hello", offsets 1 and 3 give "el".
        return readable().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(readable().size()); }
    // Zero for a password, since a real cursor position would hint at its length.
    int cursorPosition() const override { return readable().isEmpty() ? 0 : field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    int selectionCount() const override { return readable().isEmpty() || !field()->hasSelectedText() ? 0 : 1; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    // A line edit holds one selection at most, so adding one replaces the present one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The field wants a start and a length: offsets 2 to 5 select 3 characters.
        field()->setSelection(startOffset, endOffset - startOffset);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        // No formatting is reported, and the empty range at the offset says so.
        return {};
    }
    QRect characterRect(int offset) const override
    {
        const QString shown = readable();
        if (offset < 0 || offset >= shown.size())
            return {};
        // Where the character stands in the unscrolled line: enough to point a magnifier at.
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect line = field()->contentsRect();
        // The left edge is the width of all characters before this one: for offset 2 in "abc", the
        // width of "ab".
        const QRect rect(line.left() + metrics.horizontalAdvance(shown.left(offset)), line.top(),
                         metrics.horizontalAdvance(shown.at(offset)), line.height());
        // Accessibility expects screen coordinates, so the corner is mapped; the size stays the
        // same.
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return readable().isEmpty() ? 0 : field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // Moving the cursor makes the line edit scroll to it, which brings the end of the substring
    // into view.
    void scrollToSubstring(int, int endIndex) override { field()->setCursorPosition(endIndex); }

private:
    // The cast holds because the constructor accepts nothing but a HintField.
    HintField *field() const { return static_cast<HintField *>(widget()); }
};

// Null for any other object leaves it to Qt's other factories.
QAccessibleInterface *hintFieldAccessible(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<HintField *>(object))
        return new HintFieldAccessible(field);
    return nullptr;
}

} // namespace

void installHintFieldAccessibility()
{
    // The static's initialiser runs once, so each field can call this from its constructor and the
    // factory is still registered a single time; the comma expression merely supplies a value to
    // store.
    static const bool installed = (QAccessible::installFactory(&hintFieldAccessible), true);
    Q_UNUSED(installed);
}
