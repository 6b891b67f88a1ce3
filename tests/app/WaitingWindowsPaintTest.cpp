#include "account/LoginWindow.h"
#include "app/Startup.h"
#include "connection/ServiceConnection.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"
#include "support/FakeService.h"
#include "support/FakeWebSite.h"
#include "support/NoticeAnswerer.h"
#include "support/ScreenClick.h"
#include "support/TestHost.h"

#include <QEventLoop>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// While a web fetch holds a window up (a site that sends its file a byte at a time), the window
// repaints what another window covered, and a click on it waits until the fetch has returned.
namespace {

// Waits as the client's own waits do: the window system is served, user input is not.
void waitWithoutInput(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Whether the screen shows the window as it draws itself: at most 1 % of its pixels differ (a
// blinking text cursor).
bool screenShowsWindow(QWidget &window)
{
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QImage shown = window.screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return false;
    qsizetype differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != shown.pixel(x, y);
    return differing * 100 <= drawn.width() * drawn.height();
}

// Looks at the screen, waiting as the client does, until it shows the window or, with `wanted`
// false, no longer shows it; up to 3 s. Gives what the screen showed last.
bool screenShowsWindowOnceSettled(QWidget &window, bool wanted)
{
    bool shown = screenShowsWindow(window);
    for (int turn = 0; turn < 100 && shown != wanted; ++turn) {
        waitWithoutInput(30);
        shown = screenShowsWindow(window);
    }
    return shown;
}

struct SeenDuringTheWait {
    bool shownBeforeCovering = false;
    bool shownWhileCovered = true;
    bool shownAfterUncovering = false;
    bool clickHandled = true;
    bool stillWaiting = false;
};

// Inside the wait: covers the window with another one and uncovers it, clicks `target`, and
// notes what the screen showed and whether the click was handled.
SeenDuringTheWait coverUncoverAndClick(QWidget &window, QWidget &target, const std::function<bool()> &clickHandled,
                                       const std::function<bool()> &waiting)
{
    SeenDuringTheWait seen;
    // The wait may begin before the window's first picture has reached the screen.
    seen.shownBeforeCovering = screenShowsWindowOnceSettled(window, true);
    // Another window over it, then away: what it covered is the window's to draw again.
    QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette magenta;
    magenta.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(magenta);
    cover.setAutoFillBackground(true);
    cover.setGeometry(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).adjusted(-20, -20, 20, 20));
    cover.show();
    seen.shownWhileCovered = screenShowsWindowOnceSettled(window, false);
    cover.hide();
    seen.shownAfterUncovering = screenShowsWindowOnceSettled(window, true);

    clickOnScreen(target.mapToGlobal(target.rect().center()));
    waitWithoutInput(300);
    seen.clickHandled = clickHandled();
    seen.stillWaiting = waiting();
    return seen;
}

void expectRepaintedAndClickHeld(const std::optional<SeenDuringTheWait> &seen)
{
    ASSERT_TRUE(seen.has_value()) << "nothing ran while the fetch was under way";
    EXPECT_TRUE(seen->shownBeforeCovering);
    EXPECT_FALSE(seen->shownWhileCovered) << "the other window did not cover it";
    EXPECT_TRUE(seen->shownAfterUncovering) << "not repainted while the fetch waited";
    EXPECT_FALSE(seen->clickHandled) << "a click was handled before the fetch returned";
    EXPECT_TRUE(seen->stillWaiting) << "the fetch was over before the window was looked at";
}

class WaitingWindowsPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.isListening());
        ASSERT_TRUE(service.isListening());
        context.settings.serviceWebBase = QString::fromLatin1(site.baseUrl());
        context.endProgram = [](int code) { ADD_FAILURE() << "the program was ended with " << code; };
    }

    // Once the site has the request for `path` (the fetch is waiting), runs `step` once.
    void whenRequested(const QByteArray &path, std::function<void()> step)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this, path, step = std::move(step)] {
            for (const RecordedRequest &request : site.requests()) {
                if (request.requestLine().startsWith("GET " + path + ' ')) {
                    poll_.stop();
                    step();
                    return;
                }
            }
        });
        poll_.start(20);
    }

    FakeWebSite site{testHost(), FakeWebSite::Scheme::Http};
    FakeService service{testHost()};
    NoticeAnswerer notices;
    AppContext context;

private:
    QTimer poll_;
};

TEST_F(WaitingWindowsPaint, TheLoginWindowDuringTheAddressFetch)
{
    site.serveDrip("/ip.txt", testHost().toLatin1(), 1500); // over 13 s: time to look
    QPointer<LoginWindow> login = makeLoginWindow(context);
    std::optional<SeenDuringTheWait> seen;
    whenRequested("/ip.txt", [&] {
        seen = coverUncoverAndClick(
            *login, *control<LinkLabel>(login, "标签_注册"), [&] { return !context.windows.registration.isNull(); },
            [&] { return context.serviceClient->state() == QAbstractSocket::UnconnectedState; }); // not yet connecting
    });
    login->show();
    login->activateWindow();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return control<QLabel>(login, "标签_标题")->text() == QStringLiteral("登录"); }, 60000));
    expectRepaintedAndClickHeld(seen);
    // The click is handled once the fetch has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !context.windows.registration.isNull(); }, 5000));
    EXPECT_TRUE(notices.texts().isEmpty());
    delete login;
}

TEST_F(WaitingWindowsPaint, TheServerListDuringTheCatalogueFetch)
{
    site.serveDrip("/fuwuqi.txt", "A|B|C|D|E|F|G<br>", 1000); // 16 s: time to look
    QTcpSocket connection;                                    // 查询 goes out after the catalogue
    ASSERT_TRUE(connectService(connection, testHost()));
    context.serviceClient = &connection;
    QPointer<ServerListWindow> list = new ServerListWindow(context);
    std::optional<SeenDuringTheWait> seen;
    int closeRequests = 0;
    whenRequested("/fuwuqi.txt", [&] {
        seen = coverUncoverAndClick(
            *list, *control<QPushButton>(list, "超级按钮_关闭"), [&] { return list.isNull() || !list->isVisible(); },
            [&] { return control<QLabel>(list, "透明标签_标题")->text() != QStringLiteral("服务器列表获取完成"); });
        closeRequests = 1;
    });
    list->show();
    list->activateWindow();

    ASSERT_TRUE(QTest::qWaitFor([&] { return closeRequests == 1 && (list.isNull() || !list->isVisible()); }, 60000));
    expectRepaintedAndClickHeld(seen);
    delete list.data();
}

} // namespace
