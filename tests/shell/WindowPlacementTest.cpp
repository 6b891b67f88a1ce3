#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/CatalogueModel.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/Notice.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/FakeWebSite.h"
#include "support/NoticeAnswerer.h"
#include "support/TestHost.h"
#include "support/XTool.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Windows on a real X server with a window manager: tests/support/with-openbox runs this program
// on a 1366x768 screen under openbox, which reparents every window into a frame of its own.

namespace {

const ChromeLayout sampleLayout{.size = {300, 200},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 180,
                                .bottomStripName = QStringLiteral("图片框6"),
                                .bottomStripWidth = 296};

std::string describe(QRect rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()).toStdString();
}

std::string describe(QPoint point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString();
}

int numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label) + QStringLiteral("\\s*(-?\\d+)"));
    return pattern.match(text).captured(1).toInt();
}

// Where the X server shows the window on the screen, once it is mapped and, unless it bypasses
// the window manager (a menu), once the window manager has taken it on.
std::optional<QRect> shownByX(const QWidget *window)
{
    const QString id = QString::number(window->winId());
    const auto info = runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info || !info->contains(QStringLiteral("Map State: IsViewable")))
        return std::nullopt;
    if (!info->contains(QStringLiteral("Override Redirect State: yes"))) {
        const auto state = runXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")});
        if (!state || !state->contains(QStringLiteral("window state: Normal")))
            return std::nullopt;
    }
    return QRect(numberAfter(*info, QStringLiteral("Absolute upper-left X:")),
                 numberAfter(*info, QStringLiteral("Absolute upper-left Y:")),
                 numberAfter(*info, QStringLiteral("Width:")), numberAfter(*info, QStringLiteral("Height:")));
}

std::optional<QRect> waitUntilShown(const QWidget *window)
{
    std::optional<QRect> shown;
    if (!QTest::qWaitFor([&] { return (shown = shownByX(window)).has_value(); }, 20000))
        return std::nullopt;
    return shown;
}

// The window stands where the X server shows it, in Qt's view: both its geometry and the origin
// from which its points are mapped to the screen. *shown gets the X server's rectangle.
::testing::AssertionResult standsWhereXShowsIt(const QWidget *window, QRect *shown = nullptr)
{
    const std::optional<QRect> x = waitUntilShown(window);
    if (!x)
        return ::testing::AssertionFailure() << "the X server never showed it";
    // Moves reach Qt as events: give those on their way time to arrive.
    const auto agrees = [&] { return window->geometry() == *x && window->mapToGlobal(QPoint(0, 0)) == x->topLeft(); };
    if (!QTest::qWaitFor(agrees, 3000)) {
        return ::testing::AssertionFailure()
               << "the X server shows it at " << describe(*x) << ", Qt has " << describe(window->geometry())
               << " with its origin at " << describe(window->mapToGlobal(QPoint(0, 0)));
    }
    if (shown)
        *shown = *x;
    return ::testing::AssertionSuccess();
}

// The centres of two rectangles of whole pixels may differ by one pixel's rounding.
::testing::AssertionResult centredOver(QRect inner, QRect outer)
{
    const QPoint offset = (inner.topLeft() * 2 + QPoint(inner.width(), inner.height()))
                          - (outer.topLeft() * 2 + QPoint(outer.width(), outer.height()));
    if (std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(inner) << " is not centred over " << describe(outer);
}

std::optional<QPoint> pointerByX()
{
    const auto location = runXTool(QStringLiteral("xdotool"),
                                   {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    if (!location)
        return std::nullopt;
    return QPoint(numberAfter(*location, QStringLiteral("X=")), numberAfter(*location, QStringLiteral("Y=")));
}

class OnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "runs on an X server under tests/support/with-openbox";
        // The screen of a small laptop.
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    }

    // Start-up and the catalogue fail against this closed port; their notices are answered.
    AppContext context{Settings{QStringLiteral("https://") + testHost() + QStringLiteral(":9"), QString()}};
    NoticeAnswerer notices;
};

TEST_F(OnX, EveryWindowOpensWhollyOnTheScreenWhereTheXServerShowsIt)
{
    const QRect screen(0, 0, 1366, 768);
    // Where the X server shows the window, once Qt agrees and the whole window is on the screen.
    const auto placed = [&](const QWidget *window) -> std::optional<QRect> {
        QRect shown;
        const ::testing::AssertionResult stands = standsWhereXShowsIt(window, &shown);
        EXPECT_TRUE(stands);
        if (!stands)
            return std::nullopt;
        EXPECT_TRUE(screen.contains(shown)) << describe(shown);
        return shown;
    };
    int noticesPlaced = 0; // start-up's and the catalogue's
    notices.whileOpen = [&](NoticeWindow &notice) {
        SCOPED_TRACE("notice");
        placed(&notice);
        ++noticesPlaced;
    };

    std::unique_ptr<LoginWindow> login(makeLoginWindow(context));
    login->show();
    const std::optional<QRect> loginShown = placed(login.get());
    ASSERT_TRUE(loginShown);
    EXPECT_TRUE(centredOver(*loginShown, screen));
    const std::pair<const char *, std::function<FramedWindow *()>> openedFromLogin[] = {
        {"register", [&] { return new RegisterWindow(context, login.get()); }},
        {"recover", [&] { return new RecoverWindow(context, login.get()); }},
    };
    for (const auto &[name, open] : openedFromLogin) {
        SCOPED_TRACE(name);
        std::unique_ptr<FramedWindow> window(open());
        window->show();
        const std::optional<QRect> shown = placed(window.get());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(centredOver(*shown, *loginShown));
    }

    std::unique_ptr<ServerListWindow> list(new ServerListWindow(context));
    list->show();
    const std::optional<QRect> listShown = placed(list.get());
    ASSERT_TRUE(listShown);
    EXPECT_TRUE(centredOver(*listShown, screen));
    std::unique_ptr<ServerConsoleWindow> console(new ServerConsoleWindow(context, list.get()));
    console->show();
    const std::optional<QRect> consoleShown = placed(console.get());
    ASSERT_TRUE(consoleShown);
    EXPECT_TRUE(centredOver(*consoleShown, *listShown));

    EXPECT_TRUE(QTest::qWaitFor([&] { return noticesPlaced == 2; }, 20000)) << noticesPlaced;
}

TEST_F(OnX, ANoticeOpensCentredOverTheWindowInUseWhereverItWasMoved)
{
    FramedWindow window(sampleLayout);
    window.show();
    ASSERT_TRUE(standsWhereXShowsIt(&window));
    // The window manager moves it away from the screen's centre, as a drag of its title bar does.
    const QRect moved(QPoint(100, 60), window.size());
    ASSERT_TRUE(runXTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window.winId()),
                                                     QString::number(moved.x()), QString::number(moved.y())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownByX(&window) == moved; }, 20000));
    ASSERT_TRUE(standsWhereXShowsIt(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 20000));

    std::optional<QRect> noticeShown;
    notices.whileOpen = [&](NoticeWindow &notice) {
        QRect rect;
        if (standsWhereXShowsIt(&notice, &rect))
            noticeShown = rect;
    };
    showNotice(context, QStringLiteral("提示内容"));
    ASSERT_TRUE(noticeShown) << "the notice does not stand where the X server shows it";
    EXPECT_TRUE(centredOver(*noticeShown, moved));
}

// A notice whose text is longer than the screen is tall grows to the screen's height and no
// further: it opens wholly on the screen, 确定 inside it.
TEST_F(OnX, ANoticeLongerThanTheScreenOpensWhollyOnIt)
{
    std::optional<QRect> noticeShown;
    bool buttonInside = false;
    notices.whileOpen = [&](NoticeWindow &notice) {
        QRect rect;
        if (standsWhereXShowsIt(&notice, &rect))
            noticeShown = rect;
        buttonInside = notice.rect().contains(control<QPushButton>(&notice, "超级按钮_确定")->geometry());
    };
    showNotice(context, QStringLiteral("服务器维护中，请稍后再试。").repeated(200));
    ASSERT_TRUE(noticeShown) << "the notice does not stand where the X server shows it";
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(*noticeShown)) << describe(*noticeShown);
    EXPECT_GT(noticeShown->height(), 148);
    EXPECT_TRUE(buttonInside);
}

TEST_F(OnX, TheListsMenuOpensThreePixelsRightOfAndBelowThePointer)
{
    FakeWebSite site(testHost());
    ASSERT_TRUE(site.isListening());
    site.serveFile("/fuwuqi.txt",
                   toGbk(QStringLiteral("1|广东电信|2核|4G|10M<br>2|浙江联通|4核|8G|20M<br>3|江苏VIP|8核|16G|50M")));
    qputenv("DIALVPS_CA_FILE", site.caFile().toUtf8());
    context.settings.serviceWebBase = QString::fromUtf8(site.baseUrl());

    // Opened as after a login: centred on the screen, activated, then it loads the catalogue.
    std::unique_ptr<ServerListWindow> list(new ServerListWindow(context));
    list->show();
    list->activateWindow();
    const std::optional<QRect> shown = waitUntilShown(list.get());
    ASSERT_TRUE(shown);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return control<CatalogueView>(list.get(), "超级列表框1")->model()->rowCount() == 3; },
                        20000));
    // 查询 finds no connection; its notice is answered, and the list is active again, before the
    // click: on a busy machine a late activation that meets the open menu closes it.
    ASSERT_TRUE(notices.waitForNotices(1, 20000));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 20000));
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isActiveWindow(); }, 20000));

    // The right button pressed on the second row, at a screen point taken from the X server's view,
    // and held while the menu tracks it.
    QWidget *viewport = control<CatalogueView>(list.get(), "超级列表框1")->viewport();
    const QRect secondRow = control<CatalogueView>(list.get(), "超级列表框1")
                                ->visualRect(control<CatalogueView>(list.get(), "超级列表框1")->model()->index(1, 1));
    const QPoint point = shown->topLeft() + viewport->mapTo(list.get(), secondRow.center());
    ASSERT_TRUE(runXTool(QStringLiteral("xdotool"),
                         {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                          QStringLiteral("mousedown"), QStringLiteral("3")}));
    QMenu *menu = control<QMenu>(list.get(), "管理");
    const bool opened = QTest::qWaitFor([&] { return menu->isVisible(); }, 20000);
    const std::optional<QRect> menuShown = opened ? waitUntilShown(menu) : std::nullopt;
    const std::optional<QPoint> pointer = pointerByX();
    ASSERT_TRUE(runXTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("3")}));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(menuShown);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(describe(*pointer), describe(point));
    EXPECT_EQ(describe(menuShown->topLeft()), describe(*pointer + QPoint(3, 3)));
    EXPECT_EQ(describe(menu->pos()), describe(*pointer + QPoint(3, 3)));
    EXPECT_EQ(control<CatalogueView>(list.get(), "超级列表框1")->currentIndex().row(), 1);
    menu->hide();
}

} // namespace
