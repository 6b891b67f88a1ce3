/*
 * Checks the frameless window chrome by building windows from one sample layout and acting on
 * their widgets directly. Strip and button geometry is compared with fixed pixel values, and
 * dragging is driven by hand-made mouse events sent straight to a widget. The two drag tests wait
 * for the window to be exposed before they read its starting position. The last two tests create
 * their window with new, because closing it deletes it.
 */
#include "account/LoginWindow.h"
#include "app/AppContext.h"
#include "shell/FramedWindow.h"
#include "support/Printers.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// In a window 300 by 200 with a title strip 20 high, the side borders are 200 - 20 = 180 high and
// the bottom strip between them is 300 - 2 - 2 = 296 wide.
const ChromeLayout sampleLayout{
    {300, 200}, QStringLiteral("图片框5"), 180, QStringLiteral("图片框6"), 296, true, {256, -2}};

// buttons is the state after the event, so a release passes Qt::NoButton. The global position is
// worked out as each event is sent, so it includes window moves caused by earlier events.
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
    EXPECT_EQ(window.图片框3->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(window.图片框4->geometry(), QRect(0, 20, 2, 180));
    EXPECT_EQ(window.rightStrip->objectName(), QStringLiteral("图片框5"));
    EXPECT_EQ(window.rightStrip->geometry(), QRect(298, 20, 2, 180));
    EXPECT_EQ(window.bottomStrip->objectName(), QStringLiteral("图片框6"));
    EXPECT_EQ(window.bottomStrip->geometry(), QRect(2, 198, 296, 2));
    EXPECT_EQ(window.超级按钮_关闭->parentWidget(), window.图片框3);
    EXPECT_EQ(window.超级按钮_关闭->geometry(), QRect(280, -4, 20, 24));
    EXPECT_EQ(window.超级按钮_关闭->text(), QStringLiteral("x"));
    EXPECT_EQ(window.超级按钮_关闭->font().pixelSize(), 21);
    ASSERT_NE(window.超级按钮_最小化, nullptr);
    EXPECT_EQ(window.超级按钮_最小化->geometry(), QRect(256, -2, 20, 22));
    EXPECT_EQ(window.超级按钮_最小化->font().pixelSize(), 29);
    const QColor titleBarColour(87, 88, 228);
    for (QWidget *strip : {window.图片框3, window.图片框4, window.rightStrip, window.bottomStrip})
        EXPECT_EQ(strip->palette().color(QPalette::Window), titleBarColour) << strip->objectName().toStdString();
}

TEST(WindowChrome, DraggingTheTitleStripMovesTheWindow)
{
    FramedWindow window(sampleLayout);
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    sendMouse(window.图片框3, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    // The pointer goes from (50, 10) to (80, 30), which must move the window by (30, 20).
    sendMouse(window.图片框3, QEvent::MouseMove, {80, 30}, Qt::LeftButton);
    sendMouse(window.图片框3, QEvent::MouseButtonRelease, {80, 30}, Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));

    // After the release the window no longer follows the pointer.
    const QPoint released = window.pos();
    sendMouse(window.图片框3, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(window.pos(), released);
}

TEST(WindowChrome, PressingTheCloseButtonDoesNotDrag)
{
    FramedWindow window(sampleLayout);
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    sendMouse(window.超级按钮_关闭, QEvent::MouseButtonPress, {5, 10}, Qt::LeftButton);
    // The title strip is the button's parent, so a mouse event that the button ignored would be
    // passed on to it and could drag the window.
    sendMouse(window.超级按钮_关闭, QEvent::MouseMove, {-40, 40}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);
}

TEST(WindowChrome, MinimiseMinimisesOnlyAVisibleWindow)
{
    FramedWindow hidden(sampleLayout);
    hidden.超级按钮_最小化->click();
    EXPECT_FALSE(hidden.isMinimized());

    FramedWindow window(sampleLayout);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.超级按钮_最小化->click();
    EXPECT_TRUE(window.isMinimized());
}

TEST(WindowChrome, CloseDestroysTheWindow)
{
    QPointer<FramedWindow> window = new FramedWindow(sampleLayout);
    window->show();
    window->超级按钮_关闭->click();
    // The object must still exist here: closing hides the window at once, and the deletion waits
    // for the event loop.
    EXPECT_FALSE(window->isVisible());
    QTest::qWaitFor([&] { return window.isNull(); }, 1000);
    EXPECT_TRUE(window.isNull());
}

TEST(WindowChrome, ClosingLoginWindowEndsTheProgram)
{
    AppContext context;
    auto *login = new LoginWindow(context);
    // wait() looks for an emission after it is called, so a deletion already inside click() would
    // fail the test.
    QSignalSpy destroyed(login, &QObject::destroyed); // main() quits on this signal
    login->超级按钮_关闭->click();
    EXPECT_TRUE(destroyed.wait(1000));
    EXPECT_TRUE(context.windows.login.isNull());
    EXPECT_TRUE(context.serviceClient.isNull());
}

} // namespace
