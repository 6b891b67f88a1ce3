/*
 * Finds texts in a shown window that are cut off, covered or badly elided. For each visible child
 * the text, the room for it and its layout flags are taken from the control and its style, then
 * the text is measured with the control's font. The measured rectangle is first compared with the
 * room in the control's own coordinates, then moved to window coordinates and checked against
 * parents and against siblings stacked above. Elided labels get a further check of their ellipsis,
 * tooltip and accessible name. The result is a list of readable fault lines, empty when nothing is
 * wrong.
 */
#include "support/ClippedText.h"

#include "shell/Controls.h"
#include "shell/ElidingLabel.h"
#include "shell/LinkLabel.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// The controls' own style options (protected in Qt 6).
struct PushButtonOptions : QPushButton {
    using QPushButton::initStyleOption;
};
struct RadioButtonOptions : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct CheckBoxOptions : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct LineEditOptions : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct GroupBoxOptions : QGroupBox {
    using QGroupBox::initStyleOption;
};

// A text as a control lays it out: where it may go, in the control's coordinates, and how.
struct Shown {
    // The text as displayed, which for an elided label or a masked line edit differs from the
    // stored one.
    QString text;
    QRectF room;
    // Qt::Alignment and Qt::TextFlag bits combined in one int, the form
    // QFontMetricsF::boundingRect takes.
    int flags = 0;
};

// Gives nullopt for a kind of widget not handled here, which the caller skips.
std::optional<Shown> shownBy(const QWidget *widget)
{
    const QStyle *style = widget->style();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const auto *eliding = qobject_cast<const ElidingLabel *>(label);
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        // QLabel's margin is separate from its contents margins, so contentsRect() does not
        // include it and it has to be taken off on each side.
        const int margin = label->margin();
        return Shown{eliding ? eliding->shownText() : label->text(),
                     label->contentsRect().adjusted(margin, margin, -margin, -margin), int(label->alignment()) | wrap};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        // The using declaration in the helper struct makes the protected name accessible, while
        // the member pointer keeps the base class type. It can therefore be applied to a plain
        // QPushButton without casting the object. The other controls below use the same technique.
        QStyleOptionButton option;
        (button->*&PushButtonOptions::initStyleOption)(&option);
        return Shown{button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                     Qt::AlignCenter | Qt::TextShowMnemonic};
    }
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        QStyleOptionButton option;
        (radio->*&RadioButtonOptions::initStyleOption)(&option);
        return Shown{radio->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
    }
    if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        QStyleOptionButton option;
        (check->*&CheckBoxOptions::initStyleOption)(&option);
        return Shown{check->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, check),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        (edit->*&LineEditOptions::initStyleOption)(&option);
        // QLineEdit keeps 2 pixels free on either side and 1 above and below its text.
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins())
                                   .adjusted(2, 1, -2, -1);
        // displayText() gives the mask characters when the echo mode hides the input, so those are
        // what is measured.
        return Shown{edit->displayText(), contents, int(edit->alignment())};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        (group->*&GroupBoxOptions::initStyleOption)(&option);
        return Shown{group->title(),
                     style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
    }
    return std::nullopt;
}

// Where the text's glyphs fall: across, its advance as laid out; up and down, the ink of one line,
// or the lines of a text that wraps or breaks.
QRectF inkOf(const QWidget *widget, const Shown &shown)
{
    // A wrapping label of ours breaks a word too long for a line inside the word.
    if (qobject_cast<const ElidingLabel *>(widget) && (shown.flags & Qt::TextWordWrap)) {
        // QTextLayout does not break at a newline character, so line ends become line separators.
        // The CR LF pair is replaced first; otherwise a stray carriage return would stay in the
        // text.
        QString text = shown.text;
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
            .replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, widget->font(), const_cast<QWidget *>(widget));
        QTextOption option(Qt::Alignment(shown.flags & Qt::AlignHorizontal_Mask));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        qreal widest = 0;
        // createLine() returns an invalid line once the text is used up. Each line needs its width
        // set before the next one is created, since the width decides where the next line starts.
        // Heights add up, while the widest line gives the width.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(shown.room.width());
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        return {shown.room.left(), shown.room.top(), widest, height};
    }
    const QFontMetricsF metrics(widget->font(), widget);
    const QRectF laid = metrics.boundingRect(shown.room, shown.flags, shown.text);
    // With several lines the full line heights count, so the laid out rectangle is used as it is.
    if ((shown.flags & Qt::TextWordWrap) || shown.text.contains(QLatin1Char('\n')))
        return laid;
    // The tight rectangle is relative to the baseline, so its top is negative for ink above it.
    // With a laid out top of 4, an ascent of 12 and an ink top of -9, the ink starts at 4 + 12 - 9
    // = 7. Using ink lets a control lower than the font's line height pass as long as the glyphs
    // fit.
    const QRectF ink = metrics.tightBoundingRect(shown.text);
    return {laid.left(), laid.top() + metrics.ascent() + ink.top(), laid.width(), ink.height()};
}

QRectF inWindow(const QWidget *widget, const QRectF &rect)
{
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

// Edges may coincide, and the slack absorbs rounding in the fractional font metrics: against a
// right edge of 100, a text ending at 100.005 fits and one ending at 100.02 does not.
bool within(const QRectF &inner, const QRectF &outer)
{
    constexpr qreal slack = 0.01;
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
           && inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

// Tells whether a widget counts as hiding what lies beneath it. A label counts if it fills its
// background; a group box is treated as see-through, and a separate window is no part of this
// stacking.
bool paintsOver(const QWidget *widget)
{
    return widget->isVisible() && !widget->isWindow() && !qobject_cast<const QGroupBox *>(widget)
           && (widget->autoFillBackground() || !qobject_cast<const QLabel *>(widget));
}

bool scrollsItsContents(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// What keeps the placed text from being seen whole; empty when nothing does; nullopt when it
// is wholly covered (hidden by design, as the management row under its cover).
std::optional<QString> obstruction(const QWidget *widget, const QRectF &text)
{
    // Climbs from the widget to the last ancestor below the window. At each level the text must
    // fit inside that ancestor and must not be covered by a sibling of it, so a cover laid over a
    // whole parent is found too.
    for (const QWidget *step = widget; step != widget->window(); step = step->parentWidget()) {
        // Inside a scroll area the user can bring the text into view, so being outside the
        // viewport is no fault and the climb ends here.
        if (scrollsItsContents(step))
            return QString();
        if (!within(text, QRectF(inWindow(step, step->rect()))))
            return QStringLiteral("reaches past ") + step->objectName();
        const QObjectList siblings = step->parentWidget()->children();
        // Children are kept in stacking order, so the siblings after this one are painted above
        // it.
        for (qsizetype i = siblings.indexOf(step) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings[i]);
            if (!above || !paintsOver(above))
                continue;
            const QRectF place = inWindow(above, above->rect());
            // Full cover is tested before overlap, because a covered text also intersects its
            // cover. The first sibling that overlaps the text decides the result; one that merely
            // shares an edge does not intersect it.
            if (within(text, place))
                return std::nullopt;
            if (place.intersects(text))
                return QStringLiteral("lies under ") + above->objectName();
        }
    }
    return QString();
}

// Problems of a label that elides its text: empty when it elides as it should.
QString elisionFault(const ElidingLabel *label, const QString &shown, bool secret)
{
    const QString whole = label->text();
    const qsizetype mark = shown.indexOf(QChar(0x2026));
    // An elided text is shown on one line, so line breaks in the whole text are compared as
    // spaces.
    QString oneLine = whole;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The ellipsis needs text on both sides, and those sides must be the start and the end of the
    // whole text. For "C:/data/file.txt" shown as "C:/d…e.txt" the mark is at 4, and "C:/d" and
    // "e.txt" both match.
    if (mark <= 0 || mark == shown.size() - 1 || !oneLine.startsWith(shown.left(mark))
        || !oneLine.endsWith(shown.mid(mark + 1)))
        return QStringLiteral("not elided in the middle: ") + shown;
    if (secret ? !label->toolTip().isEmpty() : label->toolTip() != whole)
        return secret ? QStringLiteral("a secret in its tooltip")
                      : QStringLiteral("elided without its whole text as tooltip");
    const auto *link = qobject_cast<const LinkLabel *>(label);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<ElidingLabel *>(label));
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    // The && binds before the ?:, so a link that acts as a button fails if its name contains the
    // whole text, and any other label fails if its name differs from it.
    if (link && link->pressesAsButton() ? name.contains(whole) : name != whole)
        return QStringLiteral("elided, its accessible name ") + name.left(20);
    return {};
}

} // namespace

QStringList clippedTexts(const QWidget &window, const QSet<QString> &secrets)
{
    QStringList clipped;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // isVisible() is false for every child of a window that is not shown, so such a window
        // yields an empty list.
        if (!widget->isVisible() || widget->isWindow())
            continue;
        const std::optional<Shown> shown = shownBy(widget);
        if (!shown || shown->text.isEmpty())
            continue;
        // All four values go into a single arg() call, so a "%1" inside a control's own text is
        // not taken for a place marker.
        const auto report = [&](const QString &fault) {
            clipped.append(QStringLiteral("%1 %2: %3 «%4»")
                               .arg(window.objectName(), widget->objectName(), fault, shown->text.left(24)));
        };
        // A difference between the stored and the shown text marks the label as elided. The size
        // and cover checks still follow, so one label can produce two lines.
        if (const auto *label = qobject_cast<const ElidingLabel *>(widget); label && label->text() != shown->text) {
            if (const QString fault = elisionFault(label, shown->text, secrets.contains(label->objectName()));
                !fault.isEmpty())
                report(fault);
        }
        const QRectF ink = inkOf(widget, *shown);
        if (!within(ink, shown->room)) {
            report(QStringLiteral("needs %1x%2, has %3x%4")
                       .arg(ink.width(), 0, 'f', 1)
                       .arg(ink.height(), 0, 'f', 1)
                       .arg(shown->room.width())
                       .arg(shown->room.height()));
            continue;
        }
        // Both nullopt (hidden by design) and an empty string (seen whole) pass without a report.
        const std::optional<QString> obstructed = obstruction(widget, inWindow(widget, ink));
        if (obstructed && !obstructed->isEmpty())
            report(*obstructed);
    }
    return clipped;
}
