/*
 * Moves a window by a strip inside it, through an event filter on the strip. A left press first
 * offers the move to the window system; only if that declines do the later move and release events
 * do the work here.
 */
#include "shell/TitleDrag.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
class TitleDrag : public QObject {
public:
    TitleDrag(QWidget *strip, QWidget *window)
        : QObject(strip)
        , window_(window)
    {
        strip->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() != Qt::LeftButton)
                return false;
            QWindow *handle = window_->windowHandle();
            // Once the system has taken over the move, dragging_ stays false and pointer moves are
            // not handled here.
            if (handle && handle->startSystemMove())
                return true;
            dragging_ = true;
            // Pressed at (500, 300) with the window at (400, 280), the offset is (100, 20); a
            // pointer at (530, 310) then puts the window at (430, 290).
            grabOffset_ = press->globalPosition().toPoint() - window_->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto *move = static_cast<QMouseEvent *>(event);
            if (!dragging_ || !(move->buttons() & Qt::LeftButton))
                return false;
            window_->move(move->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                dragging_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> window_;
    bool dragging_ = false;
    QPoint grabOffset_;
};
} // namespace

void installTitleDrag(QWidget *strip, QWidget *window)
{
    new TitleDrag(strip, window);
}
