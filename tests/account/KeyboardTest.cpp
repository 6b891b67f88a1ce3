#include "AccountFixture.h"

#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "servers/ServerConsoleWindow.h"
#include "support/XTool.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// Keys pressed on a real keyboard (xdotool, on an X server with a window manager) do what the
// mouse does.
namespace {

bool press(const QString &keys)
{
    return runXTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), keys})
        .has_value();
}

bool focusReaches(QWidget *widget)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 5000);
}

// Shows a window and waits until the keyboard's input goes to it, for Qt and for the X server.
bool activated(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000)
           && runXTool(QStringLiteral("xdotool"),
                       {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())})
                  .has_value();
}

class KeyboardTest : public AccountTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountTest::SetUp());
        runDeferredDeletes(); // the start-up's notice is gone before the window manager is asked
        ASSERT_TRUE(activated(login));
    }
};

TEST_F(KeyboardTest, TabWalksTheLoginFormInReadingOrderAndShiftTabBack)
{
    const QList<QWidget *> order{login->编辑框_手机号码, login->编辑框_密码, login->超级按钮_登录,
                                 login->标签_注册,        login->标签_找回,   login->超级链接框1};
    order.first()->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < order.size(); ++i) {
        ASSERT_TRUE(press(QStringLiteral("Tab")));
        EXPECT_TRUE(focusReaches(order[i])) << order[i]->objectName().toStdString();
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        ASSERT_TRUE(press(QStringLiteral("shift+Tab")));
        EXPECT_TRUE(focusReaches(order[i])) << order[i]->objectName().toStdString();
    }
}

TEST_F(KeyboardTest, EnterOrSpaceOnALinkOpensItsWindowAndEscClosesIt)
{
    struct Case {
        LinkLabel *link;
        const char *key;
        std::function<QWidget *()> opened;
    };
    const Case cases[] = {
        {login->标签_注册, "Return", [this] { return context.windows.registration.data(); }},
        {login->标签_找回, "space", [this] { return context.windows.recovery.data(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(activated(login));
        c.link->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focusReaches(c.link));
        ASSERT_TRUE(press(QString::fromLatin1(c.key)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.opened() && c.opened()->isVisible(); }, 5000));
        ASSERT_TRUE(activated(c.opened()));
        ASSERT_TRUE(press(QStringLiteral("Escape")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.opened(); }, 5000)) << "Esc closes it as its close button does";
    }
    // The login window keeps Esc inert: closing it would end the program.
    ASSERT_TRUE(activated(login));
    ASSERT_TRUE(press(QStringLiteral("Escape")));
    QTest::qWait(200);
    EXPECT_TRUE(login && login->isVisible());
}

TEST_F(KeyboardTest, EnterInTheRecoveryFormsLastFieldPressesItsButton)
{
    auto *recovery = new RecoverWindow(context, login);
    ASSERT_TRUE(activated(recovery));
    recovery->编辑框_验证码->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusReaches(recovery->编辑框_验证码));
    ASSERT_TRUE(press(QStringLiteral("Return")));
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("暂未开放此功能，找回密码请联系作者！")});
}

TEST_F(KeyboardTest, AFocusedConsoleValueCopiesWithEnterSpaceOrCtrlC)
{
    context.state.serverDetails = {gbk("10.1.2.3:3389"), gbk("运行中"), gbk("Pa55|word"), QByteArray(), gbk("宽带")};
    QPointer<ServerConsoleWindow> console = new ServerConsoleWindow(context, login);
    ASSERT_TRUE(activated(console));
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const char *key : {"Return", "space", "ctrl+c"}) {
        SCOPED_TRACE(key);
        clipboard->setText(QStringLiteral("before"));
        console->透明标签_密码->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focusReaches(console->透明标签_密码));
        ASSERT_TRUE(press(QString::fromLatin1(key)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == QStringLiteral("Pa55|word"); }, 5000));
    }
    ASSERT_TRUE(press(QStringLiteral("Escape")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return console.isNull(); }, 5000));
}

} // namespace
