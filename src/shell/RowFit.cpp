#include "shell/RowFit.h"

#include "shell/ElidingLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {

// Window coordinates let widgets with different parents be compared.
QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The width the control needs for its whole text; 0 when it has nothing to fit on one line.
int neededWidth(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        const QFontMetricsF metrics(label->font(), label);
        const qreal text = metrics.boundingRect(QRectF(), int(label->alignment()), label->text()).width();
        // The difference of the two widths is what frame and margins take: a text of 80.3 in a
        // label 100 wide with 96 inside needs 81 + 4 = 85.
        return int(std::ceil(text)) + label->width() - label->contentsRect().width();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<const QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                                     : QStyle::SE_RadioButtonContents;
        const QRect contents = button->style()->subElementRect(element, &option, button);
        const QFontMetricsF metrics(button->font(), button);
        const qreal text = metrics.boundingRect(QRectF(), Qt::TextShowMnemonic, button->text()).width();
        // The indicator and its spacing are the part of the width outside the contents rectangle.
        // The size hint is a lower limit, for a style that asks for more.
        return std::max(int(std::ceil(text)) + button->width() - contents.width(), button->sizeHint().width());
    }
    return 0;
}

// Where a control's row may run, in window coordinates: inside its parent (a group box's frame
// included), up to the nearest thing of the window that stands beside it on its row. Something that
// already overlaps the control only keeps it from growing to that thing's side.
std::pair<int, int> freeSpan(const QWidget *control, QRect row)
{
    const QWidget *parent = control->parentWidget();
    QRect bound = inWindow(parent);
    if (qobject_cast<const QGroupBox *>(parent)) {
        const int frame = parent->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, parent);
        bound.adjust(frame, 0, -frame, 0);
    }
    // The span includes the row itself even where that sticks out of the parent. The right end is
    // exclusive, hence the + 1 on QRect::right().
    int left = std::min(bound.left(), row.left());
    int right = std::max(bound.right() + 1, row.right() + 1);
    // Climbs from the control to the window, so that neighbours of each enclosing container limit
    // the row as well as direct siblings. Hidden widgets count too: their place is kept free.
    for (const QWidget *step = control; step != control->window(); step = step->parentWidget()) {
        for (const QObject *child : step->parentWidget()->children()) {
            const auto *other = qobject_cast<const QWidget *>(child);
            if (!other || other == step || other->isWindow())
                continue;
            const QRect place = inWindow(other);
            if (place.isEmpty() || place.bottom() < row.top() || place.top() > row.bottom())
                continue;
            // The centres decide the side. For a row from 100 to 199, a neighbour at 20 to 59 sets
            // left to 60; one at 20 to 120 overlaps, and left stops at the row's own 100.
            if (place.center().x() < row.center().x())
                left = std::max(left, std::min(place.right() + 1, row.left()));
            else
                right = std::min(right, std::max(place.left(), row.right() + 1));
        }
    }
    return {left, right};
}

// One per control, owned by it. own_ is the geometry that others gave the control, fitted_ the one
// refit() last set; comparing them tells an outside change from its own.
class RowFit : public QObject {
public:
    RowFit(QWidget *control, RowGrowth growth)
        : QObject(control)
        , control_(control)
        , growth_(growth)
        , own_(control->geometry())
    {
        control->installEventFilter(this);
        if (control->parentWidget())
            control->parentWidget()->installEventFilter(this);
    }

    void setGrowth(RowGrowth growth) { growth_ = growth; }

    void refit()
    {
        // A geometry other than the last fitted one was set by someone else and becomes the new
        // starting point. On the first call fitted_ is still a null rectangle, so the current
        // geometry is taken.
        if (control_->geometry() != fitted_)
            own_ = control_->geometry();
        QRect geometry = own_;
        const int needed = neededWidth(control_);
        if (needed > own_.width() && control_->parentWidget()) {
            const QPoint origin = control_->parentWidget()->mapTo(control_->window(), QPoint(0, 0));
            const auto [left, right] = freeSpan(control_, own_.translated(origin));
            // Worked out in window coordinates, as freeSpan needs, then moved back to the parent's
            // for setGeometry.
            geometry = widened(own_.translated(origin), needed, left, right).translated(-origin);
        }
        fitted_ = geometry;
        control_->setGeometry(geometry);
        if (auto *label = qobject_cast<ElidingLabel *>(control_))
            label->refreshWholeTextTip();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A changed text asks the parent to lay out again; a control shown or given another face
        // may need another width.
        const QEvent::Type type = event->type();
        const bool parentAsks = watched != control_ && type == QEvent::LayoutRequest;
        const bool controlChanged = watched == control_
                                    && (type == QEvent::Show || type == QEvent::FontChange
                                        || type == QEvent::StyleChange);
        if (parentAsks || controlChanged)
            refit();
        // Only observes: both widgets still handle the event themselves.
        return false;
    }

private:
    QRect widened(QRect row, int needed, int left, int right) const
    {
        const int width = std::min(needed, right - left);
        const int extra = width - row.width();
        if (extra <= 0)
            return row;
        const Qt::Alignment alignment = alignmentOf(control_);
        int toLeft = 0;
        if (growth_ == RowGrowth::AboutCentre || (alignment & Qt::AlignHCenter))
            toLeft = extra / 2;
        else if (alignment & Qt::AlignRight)
            toLeft = extra;
        const int roomLeft = row.left() - left;
        const int roomRight = right - (row.right() + 1);
        // Growth that one side has no room for goes to the other. A row at 100, 60 wide, that
        // needs 100 between 60 and 180 grows by 40; left-aligned, toLeft starts at 0, but only 20
        // are free on the right, so it becomes 20 and the row runs from 80 to 180. As extra never
        // exceeds both rooms together, the lower limit stays at or below the upper.
        toLeft = std::clamp(toLeft, extra - roomRight, roomLeft);
        return QRect(row.left() - toLeft, row.top(), width, row.height());
    }

    static Qt::Alignment alignmentOf(const QWidget *control)
    {
        // Left and right swap in a right-to-left layout, so the edge kept is the one the text
        // starts from on screen.
        if (const auto *label = qobject_cast<const QLabel *>(control))
            return QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        return QStyle::visualAlignment(control->layoutDirection(), Qt::AlignLeft);
    }

    QWidget *control_;
    RowGrowth growth_;
    QRect own_;
    QRect fitted_;
};

} // namespace

void fitToRow(QWidget *control, RowGrowth growth)
{
    RowFit *fit = nullptr;
    for (QObject *child : control->children()) {
        fit = dynamic_cast<RowFit *>(child);
        if (fit)
            break;
    }
    if (fit)
        fit->setGrowth(growth);
    else
        fit = new RowFit(control, growth);
    fit->refit();
}
