/*
 * Sends keys to the login, registration, recovery and server console windows and checks the focus,
 * the clipboard, the notices and the bytes the fake service gets. The fixture runs the common
 * account set-up, then makes the login window active, because keys go to the active window. Apart
 * from the Tab walk, the tests put the focus on a control, wait for it to arrive, press a key and
 * wait for the effect: the presses come from outside the program and are handled only when its
 * event loop runs.
 */
#include "AccountFixture.h"

#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"
#include "support/KeyPresses.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <functional>

// Keys pressed on a real keyboard (xdotool, on an X server with a window manager) do what the
// mouse does.
namespace {

// Counts the Return presses that reach the program's windows (each press reaches its window once,
// before its widgets).
class ReturnPresses : public QObject {
public:
    // A filter on qApp sees an event before the object it is meant for; as a QObject, it drops out
    // of the filter list when destroyed.
    ReturnPresses() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // isWindowType is true for a QWindow and false for a widget, so the copy of the press that
        // goes on to the focused widget is not counted.
        if (watched->isWindowType() && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            ++count;
        // False lets the press go on, so counting does not change what the test observes.
        return false;
    }
};

class KeyboardTest : public AccountTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountTest::SetUp());
        runDeferredDeletes(); // the start-up's notice is gone before the window manager is asked
        ASSERT_TRUE(activated(login));
    }
};

TEST_F(KeyboardTest, TabWalksEachFormInReadingOrderAndShiftTabBack)
{
    struct Case {
        const char *name;
        std::function<QWidget *()> open;
        // A function, because the controls to list exist only once open has made their window.
        std::function<QList<QWidget *>(QWidget *)> order;
    };
    const Case cases[] = {
        {"login", [this] { return login.data(); },
         [this](QWidget *) {
             return QList<QWidget *>{control<HintField>(login, "编辑框_手机号码"),
                                     control<HintField>(login, "编辑框_密码"),
                                     control<QPushButton>(login, "超级按钮_登录"),
                                     control<LinkLabel>(login, "标签_注册"),
                                     control<LinkLabel>(login, "标签_找回"),
                                     control<LinkLabel>(login, "超级链接框1")};
         }},
        {"registration", [this] { return new RegisterWindow(context, login); },
         [](QWidget *window) {
             auto *w = static_cast<RegisterWindow *>(window);
             return QList<QWidget *>{control<HintField>(w, "编辑框_手机号码"),
                                     control<QPushButton>(w, "超级按钮_发送验证码"),
                                     control<HintField>(w, "编辑框_验证码"),
                                     control<HintField>(w, "编辑框_密码"),
                                     control<HintField>(w, "编辑框_确认密码"),
                                     control<QPushButton>(w, "超级按钮_注册")};
         }},
        {"recovery", [this] { return new RecoverWindow(context, login); },
         [](QWidget *window) {
             auto *w = static_cast<RecoverWindow *>(window);
             return QList<QWidget *>{control<HintField>(w, "编辑框_手机号码"),
                                     control<QPushButton>(w, "超级按钮_发送验证码"),
                                     control<HintField>(w, "编辑框_验证码"),
                                     control<QPushButton>(w, "超级按钮_找回密码")};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *window = c.open();
        EXPECT_TRUE(tabWalks(window, c.order(window)));
        // The login window belongs to the fixture; the other two were made for their row and go
        // before the next one opens.
        if (window != login)
            delete window;
    }
}

TEST_F(KeyboardTest, EnterOrSpaceOnAFocusedButtonPressesIt)
{
    auto *recovery = new RecoverWindow(context, login);
    for (QPushButton *button :
         {control<QPushButton>(recovery, "超级按钮_发送验证码"), control<QPushButton>(recovery, "超级按钮_找回密码")}) {
        for (const char *key : {"Return", "space"}) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + key);
            // The notice of the previous press was a window of its own, so the form is made active
            // again for each key.
            ASSERT_TRUE(activated(recovery));
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(focusReaches(button));
            ASSERT_TRUE(press(QString::fromLatin1(key)));
            ASSERT_TRUE(notices.waitForNotices(1));
            // Taking the texts empties the list, so the next waitForNotices(1) waits for a new
            // notice.
            EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("暂未开放此功能，找回密码请联系作者！")});
        }
    }
}

// Enter twice on the focused 登录 button: one request, no other control takes the second Enter
// (the registration link is next), and once the refusal's notice is closed the button has the focus.
TEST_F(KeyboardTest, ASecondEnterOnTheWaitingLoginButtonDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    typeText(control<HintField>(login, "编辑框_手机号码"), QStringLiteral("13812345678"));
    typeText(control<HintField>(login, "编辑框_密码"), QStringLiteral("abc123"));
    control<QPushButton>(login, "超级按钮_登录")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusReaches(control<QPushButton>(login, "超级按钮_登录")));
    // Made after the typing and the focus change, so it counts the two Returns and nothing
    // earlier.
    const ReturnPresses returns;
    ASSERT_TRUE(press(QStringLiteral("Return Return")));
    const QByteArray request = gbk("登录|13812345678|abc123");
    ASSERT_TRUE(service.waitForBytes(request.size()));
    // Both presses are handled before the reply comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return returns.count == 2; }, 5000)) << returns.count;
    ASSERT_NO_FATAL_FAILURE(reply("登录|密码错误！"));
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("密码错误！")});
    EXPECT_TRUE(focusReaches(control<QPushButton>(login, "超级按钮_登录")));
    // Compared after the reply was handled, so a second request from the second press would show
    // as extra bytes.
    EXPECT_EQ(service.takeReceived(), request);
    EXPECT_TRUE(context.windows.registration.isNull());
}

TEST_F(KeyboardTest, EnterOrSpaceOnALinkOpensItsWindowAndEscClosesIt)
{
    struct Case {
        LinkLabel *link;
        const char *key;
        // Reads the context's pointer afresh at each call: null before the key, set while the
        // window is open, null again after Esc.
        std::function<QWidget *()> opened;
    };
    const Case cases[] = {
        {control<LinkLabel>(login, "标签_注册"), "Return", [this] { return context.windows.registration.data(); }},
        {control<LinkLabel>(login, "标签_找回"), "space", [this] { return context.windows.recovery.data(); }},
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
    // An ignored key gives no signal to wait for, so a fixed time lets a wrong close happen before
    // the check.
    QTest::qWait(200);
    EXPECT_TRUE(login && login->isVisible());
}

// Return goes to a text field here; the notice is the one the buttons give, which shows that the
// form passed the key on.
TEST_F(KeyboardTest, EnterInTheRecoveryFormsLastFieldPressesItsButton)
{
    auto *recovery = new RecoverWindow(context, login);
    ASSERT_TRUE(activated(recovery));
    control<HintField>(recovery, "编辑框_验证码")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusReaches(control<HintField>(recovery, "编辑框_验证码")));
    ASSERT_TRUE(press(QStringLiteral("Return")));
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("暂未开放此功能，找回密码请联系作者！")});
}

TEST_F(KeyboardTest, AFocusedConsoleValueCopiesWithEnterSpaceOrCtrlC)
{
    // The third value is the one copied below. It contains '|', the separator of the service's
    // messages, so a copy cut at that sign would fail.
    context.state.serverDetails = {gbk("10.1.2.3:3389"), gbk("运行中"), gbk("Pa55|word"), QByteArray(), gbk("宽带")};
    QPointer<ServerConsoleWindow> console = new ServerConsoleWindow(context, login);
    ASSERT_TRUE(activated(console));
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const char *key : {"Return", "space", "ctrl+c"}) {
        SCOPED_TRACE(key);
        // Overwrites what the previous key copied, which would otherwise pass as this key's
        // result.
        clipboard->setText(QStringLiteral("before"));
        control<LinkLabel>(console, "透明标签_密码")->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focusReaches(control<LinkLabel>(console, "透明标签_密码")));
        ASSERT_TRUE(press(QString::fromLatin1(key)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == QStringLiteral("Pa55|word"); }, 5000));
    }
    ASSERT_TRUE(press(QStringLiteral("Escape")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return console.isNull(); }, 5000));
}

} // namespace
