/*
 * Checks the frame that the client's windows share: its strips and buttons, dragging, and what
 * closing one window does to the others. Some tests use a bare FramedWindow built from
 * sampleLayout; the table-driven ones build the real windows around an AppContext and a login
 * window, which is made first because other windows take it as an argument. Mouse input goes as
 * synthetic events straight to a named control. A closed window is destroyed later, from the event
 * loop, so the tests hold a QPointer or a signal spy and wait before they judge.
 */
#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/ServerListHandOff.h"
#include "app/Startup.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/FramedWindow.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The sizes depend on each other: the 20 pixel title strip and the right strip's 180 make up the
// height of 200, and the bottom strip's 296 is the width of 300 less a 2 pixel border on each
// side.
const ChromeLayout sampleLayout{.size = {300, 200},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 180,
                                .bottomStripName = QStringLiteral("图片框6"),
                                .bottomStripWidth = 296,
                                .hasMinimise = true,
                                .minimisePosition = {256, -2}};

// Delivers the event synchronously, so its handler has run on return. Every event names the left
// button as its cause, while buttons tells what is still held: Qt::LeftButton during a drag,
// Qt::NoButton from the release on. The screen position is worked out from where the target stands
// at the call, so the same local point means another screen point once the window has moved.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(WindowChrome, LaysOutTitleStripBordersAndButtons)
{
    FramedWindow window(sampleLayout);
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(control<QWidget>(&window, "图片框3")->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(control<QWidget>(&window, "图片框4")->geometry(), QRect(0, 20, 2, 180));
    EXPECT_EQ(control<QWidget>(&window, "图片框5")->geometry(), QRect(298, 20, 2, 180));
    EXPECT_EQ(control<QWidget>(&window, "图片框6")->geometry(), QRect(2, 198, 296, 2));
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_关闭")->parentWidget(), control<QWidget>(&window, "图片框3"));
    // Relative to the title strip, its parent: the button starts 4 pixels above the strip and, 24
    // high, ends at the strip's lower edge, 20. The minimise button does the same with -2 and 22.
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_关闭")->geometry(), QRect(280, -4, 20, 24));
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_关闭")->text(), QStringLiteral("x"));
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_关闭")->font().pixelSize(), 21);
    ASSERT_TRUE(hasControl(&window, "超级按钮_最小化"));
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_最小化")->geometry(), QRect(256, -2, 20, 22));
    EXPECT_EQ(control<QPushButton>(&window, "超级按钮_最小化")->font().pixelSize(), 29);
    const QColor titleBarColour(87, 88, 228);
    for (const char *strip : {"图片框3", "图片框4", "图片框5", "图片框6"})
        EXPECT_EQ(control<QWidget>(&window, strip)->palette().color(QPalette::Window), titleBarColour) << strip;
}

// A shown sample window, placed away from the screen's corner.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.move(100, 100);
        window.show();
        // A fatal failure in SetUp keeps the test body from running on a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    FramedWindow window{sampleLayout};
};

// With the window at (100, 100) the press is at (150, 110) on the screen and the move at (180,
// 130), so the window must shift by (30, 20). The release, at a local point of the window already
// moved, must not shift it again.
TEST_F(ShownWindow, DraggingTheTitleStripMovesIt)
{
    const QPoint start = window.pos();
    sendMouse(control<QWidget>(&window, "图片框3"), QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    sendMouse(control<QWidget>(&window, "图片框3"), QEvent::MouseMove, {80, 30}, Qt::LeftButton);
    sendMouse(control<QWidget>(&window, "图片框3"), QEvent::MouseButtonRelease, {80, 30}, Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));

    // After the release the window no longer follows the pointer.
    const QPoint released = window.pos();
    sendMouse(control<QWidget>(&window, "图片框3"), QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(window.pos(), released);
}

// The button is a child of the title strip, and Qt passes a mouse event that a widget ignores on
// to its parent, so the strip could take this for a drag. The pointer goes 45 left and 30 down
// with the button held.
TEST_F(ShownWindow, PressingTheCloseButtonDoesNotDrag)
{
    const QPoint start = window.pos();
    sendMouse(control<QPushButton>(&window, "超级按钮_关闭"), QEvent::MouseButtonPress, {5, 10}, Qt::LeftButton);
    sendMouse(control<QPushButton>(&window, "超级按钮_关闭"), QEvent::MouseMove, {-40, 40}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);
}

TEST(WindowChrome, MinimiseMinimisesOnlyAVisibleWindow)
{
    FramedWindow hidden(sampleLayout);
    // click() also works on a button that is not on the screen, so the handler runs for a window
    // never shown and must leave its state alone.
    control<QPushButton>(&hidden, "超级按钮_最小化")->click();
    EXPECT_FALSE(hidden.isMinimized());

    FramedWindow window(sampleLayout);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QPushButton>(&window, "超级按钮_最小化")->click();
    EXPECT_TRUE(window.isMinimized());
}

TEST(WindowChrome, CloseDestroysTheWindow)
{
    // On the heap, because closing makes the window delete itself.
    QPointer<FramedWindow> window = new FramedWindow(sampleLayout);
    window->show();
    control<QPushButton>(window, "超级按钮_关闭")->click();
    // The window must still exist here: the click hides it at once, and the deletion waits for the
    // event loop.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
}

struct WindowShape {
    const char *name;
    // Gives the window to measure. The login row hands back the shared login window, the other
    // rows a new one that the loop deletes.
    std::function<FramedWindow *(AppContext &, QWidget *login)> make;
    QSize size;
    // The strips' names differ between windows (the right one is 图片框1 in the server list, 图片框5 in
    // the login window), so each row names its own.
    const char *rightStrip;
    QRect rightGeometry;
    const char *bottomStrip;
    QRect bottomGeometry;
    // Empty when the window must have no minimise button.
    std::optional<QPoint> minimise;
};

TEST(WindowChrome, EveryWindowHasItsSizeAndStrips)
{
    // Some strips are longer than their window: registration's right strip ends at 20 + 452 = 472
    // in a window 291 high, the console's at 689 in one 669 high. A child widget is clipped to its
    // parent, so the surplus does not show, but the sizes are compared as they are.
    const WindowShape shapes[] = {
        {"login",
         [](AppContext &, QWidget *login) { return static_cast<FramedWindow *>(login); },
         {235, 232},
         "图片框5",
         {233, 20, 2, 212},
         "图片框6",
         {2, 230, 231, 2},
         QPoint(191, -2)},
        {"register",
         [](AppContext &c, QWidget *login) { return new RegisterWindow(c, login); },
         {235, 291},
         "图片框5",
         {233, 20, 2, 452},
         "图片框12",
         {2, 289, 231, 2},
         std::nullopt},
        {"recover",
         [](AppContext &c, QWidget *login) { return new RecoverWindow(c, login); },
         {235, 210},
         "图片框5",
         {233, 20, 2, 190},
         "图片框6",
         {2, 208, 231, 2},
         std::nullopt},
        {"notice",
         [](AppContext &, QWidget *) { return new NoticeWindow(QStringLiteral("提示"), QString()); },
         {260, 148},
         "图片框5",
         {258, 20, 2, 128},
         "图片框1",
         {2, 146, 256, 2},
         std::nullopt},
        {"server list",
         [](AppContext &c, QWidget *) { return new ServerListWindow(c); },
         {565, 555},
         "图片框1",
         {563, 20, 2, 535},
         "图片框6",
         {2, 553, 561, 2},
         QPoint(520, -2)},
        {"console",
         [](AppContext &c, QWidget *login) { return new ServerConsoleWindow(c, login); },
         {380, 669},
         "图片框1",
         {378, 20, 2, 669},
         "图片框2",
         {2, 667, 380, 2},
         std::nullopt},
    };
    AppContext context;
    auto *login = makeLoginWindow(context);
    for (const WindowShape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        FramedWindow *window = shape.make(context, login);
        EXPECT_EQ(window->size(), shape.size);
        EXPECT_EQ(control<QWidget>(window, "图片框3")->geometry(), QRect(0, 0, shape.size.width(), 20));
        EXPECT_EQ(control<QPushButton>(window, "超级按钮_关闭")->geometry(),
                  QRect(shape.size.width() - 20, -4, 20, 24));
        EXPECT_EQ(control<QWidget>(window, shape.rightStrip)->geometry(), shape.rightGeometry);
        EXPECT_EQ(control<QWidget>(window, shape.bottomStrip)->geometry(), shape.bottomGeometry);
        EXPECT_EQ(hasControl(window, "超级按钮_最小化"), shape.minimise.has_value());
        if (shape.minimise) {
            EXPECT_EQ(control<QPushButton>(window, "超级按钮_最小化")->pos(), *shape.minimise);
        }
        // Later rows still receive the login window, so it is deleted only after the loop.
        if (window != login)
            delete window;
    }
    delete login;
}

// The ways a window is closed: its close button, the window manager (Alt+F4, its close button
// or menu) and close(). Each window ends the same way whichever is used.
struct CloseWay {
    const char *name;
    std::function<void(FramedWindow &)> close;
};
// The window manager's way goes through windowHandle(), which is null until the window has a
// native one: show the window or call winId() before using it.
const CloseWay closeWays[] = {
    {"close button", [](FramedWindow &w) { control<QPushButton>(&w, "超级按钮_关闭")->click(); }},
    {"window manager", [](FramedWindow &w) { w.windowHandle()->close(); }},
    {"close()", [](FramedWindow &w) { w.close(); }},
};

TEST(WindowChrome, ClosingRules)
{
    struct Case {
        const char *name;
        bool closeList; // else the console closes
        bool listSurvives;
        bool loginSurvives;
    };
    for (const CloseWay &way : closeWays) {
        SCOPED_TRACE(way.name);
        for (const Case &c : {Case{"console closes only itself", false, true, true},
                              Case{"server list closes itself and then LoginWindow", true, false, false}}) {
            SCOPED_TRACE(c.name);
            NoticeAnswerer answerer; // start-up fails against the closed address below
            AppContext context;
            context.settings.serviceWebBase = QStringLiteral("https://127.0.0.1:9");
            QPointer<LoginWindow> login = makeLoginWindow(context);
            login->show();
            QPointer<ServerListWindow> list = openServerListWindow(context);
            EXPECT_FALSE(login->isVisible()) << "opening the server list hides LoginWindow";
            QPointer<ServerConsoleWindow> console = new ServerConsoleWindow(context, list);
            FramedWindow &closing = c.closeList ? static_cast<FramedWindow &>(*list) : *console;
            // The console has not been shown yet, and closing it through its window handle needs a
            // native window.
            closing.show();
            way.close(closing);
            // The console goes in both cases: closed itself in the first, along with the list in
            // the second.
            EXPECT_TRUE(QTest::qWaitFor([&] { return console.isNull(); }, 1000));
            // Leaves time for deletions that follow the console's, so that a window wrongly taken
            // along is noticed.
            QTest::qWait(20);
            EXPECT_EQ(!list.isNull(), c.listSurvives);
            EXPECT_EQ(!login.isNull(), c.loginSurvives);
            // The pointer is null if the window is already gone, and deleting null does nothing,
            // so both cases share this cleanup.
            delete list;
            delete login;
        }

        for (const char *which : {"register", "recover"}) {
            SCOPED_TRACE(which);
            AppContext context;
            QPointer<LoginWindow> login = makeLoginWindow(context);
            // The std::string makes this compare characters, not addresses; the cast gives both
            // branches one pointer type.
            QPointer<FramedWindow> window = std::string(which) == "register"
                                                ? static_cast<FramedWindow *>(new RegisterWindow(context, login))
                                                : new RecoverWindow(context, login);
            window->show();
            way.close(*window);
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
            EXPECT_FALSE(login.isNull());
            delete login;
        }
    }
}

TEST(WindowChrome, ClosingLoginWindowEndsTheProgram)
{
    for (const CloseWay &way : closeWays) {
        SCOPED_TRACE(way.name);
        AppContext context;
        auto *login = makeLoginWindow(context);
        QSignalSpy destroyed(login, &QObject::destroyed); // main() quits on this signal
        login->winId(); // known to the window system, yet not shown: showing would run the start-up
        way.close(*login);
        // wait() reports only a signal that arrives while it runs, so the window must be destroyed
        // from the event loop and not inside the close itself.
        EXPECT_TRUE(destroyed.wait(1000));
        // Once the login window is gone, the context may hold neither a pointer to it nor one to a
        // service client.
        EXPECT_TRUE(context.windows.login.isNull());
        EXPECT_TRUE(context.serviceClient.isNull());
    }
}

} // namespace
