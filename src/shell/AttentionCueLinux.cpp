#include "shell/AttentionCue.h"

#include "shell/WaylandActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

// The ICCCM urgency hint: bit 8 of the first word of WM_HINTS (nine 32-bit words in all). The
// window manager draws the window's entry as asking for attention while it is set.
namespace {
constexpr uint32_t urgencyHint = 1U << 8;
constexpr uint32_t hintWords = 9;

void setUrgency(QWidget *window, bool urgent)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return; // not on an X server, or no window yet
    const auto id = xcb_window_t(window->winId());
    uint32_t hints[hintWords] = {};
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                                                              0, hintWords);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(connection,
                                                                                                       cookie, nullptr),
                                                                                &std::free);
    if (reply && reply->format == 32) {
        const int words = std::min<int>(xcb_get_property_value_length(reply.get()) / 4, hintWords);
        std::copy_n(static_cast<const uint32_t *>(xcb_get_property_value(reply.get())), words, hints);
    }
    if (bool(hints[0] & urgencyHint) == urgent)
        return;
    hints[0] = urgent ? hints[0] | urgencyHint : hints[0] & ~urgencyHint;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hintWords,
                        hints);
    xcb_flush(connection);
}

// Elsewhere (Wayland) only an activation request can ask for the user; the compositor shows it as
// its cue. Qt asks only while the program has a focused window: in the background the program asks
// with a token of its own.
void askForActivation(QWidget *window)
{
    if (!QGuiApplication::focusWindow() && askWaylandActivation(window->windowHandle()))
        return;
    window->activateWindow();
}

// The compositor heeds the request once the window is on the screen: after its first frame, which
// the window draws as it handles its first exposure.
class ActivationOnExposure : public QObject {
public:
    explicit ActivationOnExposure(QWidget *window)
        : QObject(window)
        , window_(window)
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    askForActivation(window_);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *window_;
};

bool onX()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr;
}
} // namespace

void startAttentionCue(QWidget *window)
{
    if (onX())
        setUrgency(window, true);
    else if (window->windowHandle() && window->windowHandle()->isExposed())
        askForActivation(window);
    else if (window->windowHandle())
        new ActivationOnExposure(window);
}

void stopAttentionCue(QWidget *window)
{
    setUrgency(window, false);
}
