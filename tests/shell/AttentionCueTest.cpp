#include "shell/FramedWindow.h"
#include "shell/NoticeWindow.h"
#include "support/KeyPresses.h"
#include "support/XTool.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

// The notice's attention cue on a real X server under openbox (tests/support/with-openbox), read
// as the ICCCM urgency hint in the window's WM_HINTS: the client's own doing, where openbox itself
// may mark a window it did not focus as demanding attention. openbox may give the notice the focus
// at once or leave it in the background; either way the hint is read at the moment the notice
// gets the X focus, when the client is just coming back from the background.
namespace {

const ChromeLayout sampleLayout{.size = {300, 200},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 180,
                                .bottomStripName = QStringLiteral("图片框6"),
                                .bottomStripWidth = 296};

xcb_connection_t *xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Whether the window's WM_HINTS carry the urgency hint; nothing when they cannot be read.
std::optional<bool> urgent(xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(xConnection(), 0, window, XCB_ATOM_WM_HINTS,
                                                              XCB_ATOM_WM_HINTS, 0, 9);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(xConnection(),
                                                                                                       cookie, nullptr),
                                                                                &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return (*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())) & (1u << 8)) != 0;
}

QWidget *shownNotice()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("NoticeWindow") && widget->isVisible())
            return widget;
    return nullptr;
}

// Reads the notice's hint when the X server gives it the focus, before the client has heard of it.
class FocusArrival : public QAbstractNativeEventFilter {
public:
    FocusArrival() { qApp->installNativeEventFilter(this); }
    ~FocusArrival() override { qApp->removeNativeEventFilter(this); }

    std::optional<bool> hintWhenFocused;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_FOCUS_IN || hintWhenFocused)
            return false;
        const xcb_window_t window = reinterpret_cast<const xcb_focus_in_event_t *>(event)->event;
        if (const QWidget *notice = shownNotice(); notice && xcb_window_t(notice->winId()) == window)
            hintWhenFocused = urgent(window);
        return false;
    }
};

// Another program's window, in which the user works.
class OtherProgram {
public:
    OtherProgram()
    {
        process_.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-title"), QStringLiteral("other-program"), QStringLiteral("-buttons"),
                        QString(), QStringLiteral("another program")});
        const auto found = runXTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                                     QStringLiteral("^other-program$")});
        if (found)
            id_ = found->split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
    }
    ~OtherProgram()
    {
        process_.kill();
        process_.waitForFinished();
    }
    // Makes it the active window, as a click on it would, and waits until the client has let go.
    bool activate()
    {
        return !id_.isEmpty()
               && runXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id_})
               && QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 5000);
    }

private:
    QProcess process_;
    QString id_;
};

struct CueSeen {
    std::optional<bool> whenFocused; // when the notice got the X focus
    std::optional<bool> onceActive;  // once the client had taken it in
};

// Opens a notice; brings the user to it where the window manager left it in the background.
CueSeen openNotice()
{
    FocusArrival arrival;
    CueSeen seen;
    QTimer::singleShot(0, [&] {
        QWidget *notice = shownNotice();
        if (!notice)
            return;
        const auto active = [notice] { return QApplication::activeWindow() == notice; };
        if (!QTest::qWaitFor(active, 3000))
            runXTool(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(notice->winId())});
        if (QTest::qWaitFor(active, 5000)) {
            QTest::qWait(100); // the client's answer to its activation
            seen.onceActive = urgent(xcb_window_t(notice->winId()));
        }
        notice->close();
    });
    NoticeWindow::showModal(QStringLiteral("提示"), QStringLiteral("密码错误！"));
    seen.whenFocused = arrival.hintWhenFocused;
    return seen;
}

TEST(AttentionCue, ANoticeOpenedWhileTheUserWorksElsewhereAsksForAttentionUntilTheUserComesBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    FramedWindow client(sampleLayout);
    ASSERT_TRUE(activated(&client));
    OtherProgram other;
    ASSERT_TRUE(other.activate());
    const CueSeen seen = openNotice();
    EXPECT_EQ(seen.whenFocused, true);
    EXPECT_EQ(seen.onceActive, false);
}

TEST(AttentionCue, ANoticeOpenedWhileTheClientIsActiveAsksForNothing)
{
    FramedWindow client(sampleLayout);
    ASSERT_TRUE(activated(&client));
    const CueSeen seen = openNotice();
    EXPECT_EQ(seen.whenFocused, false);
    EXPECT_EQ(seen.onceActive, false);
}

} // namespace
