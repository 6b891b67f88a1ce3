/*
 * Gives a title strip its two mouse gestures through one event filter: a left press moves the
 * window, and a right release asks openSystemMenu for the window's menu. The strip owns the
 * filter, which keeps the drag state between events.
 */
#include "shell/TitleStrip.h"

#include "shell/SystemMenu.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
class TitleStrip : public QObject {
public:
    TitleStrip(QWidget *strip, QWidget *window)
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
            // The manual drag below is the fallback, also used while the window has no native
            // handle yet.
            if (handle && handle->startSystemMove())
                return true;
            dragging_ = true;
            grabOffset_ = press->globalPosition().toPoint() - window_->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto *move = static_cast<QMouseEvent *>(event);
            // The button state is checked as well, so a release that never reached the strip does
            // not leave the window following the pointer.
            if (!dragging_ || !(move->buttons() & Qt::LeftButton))
                return false;
            window_->move(move->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            if (button == Qt::LeftButton)
                dragging_ = false;
            // The release is consumed only if a menu was opened; otherwise the strip still
            // receives it.
            return button == Qt::RightButton && window_ && openSystemMenu(window_);
        }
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

void installTitleStrip(QWidget *strip, QWidget *window)
{
    new TitleStrip(strip, window);
}
