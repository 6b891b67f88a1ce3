/*
 * Follows a login from entry to its outcome: what a click or Enter sends, what a refusal shows,
 * how a success stores the account and gives way to the server list, and what the links open. The
 * login tests share one fixture with the helpers that find the controls, start a login and read
 * the button's state. Typically they connect, fill the fields, trigger, let the fake service
 * answer and take the notices and received bytes; taking empties both, so a loop can check each
 * round alone. The site link tests build their own context around an address.
 */
#include "AccountFixture.h"

#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/Startup.h"
#include "servers/ServerListWindow.h"

#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {
const QString waitingCaption = QStringLiteral("登录中,请稍侯...");
const QString unfilled = QStringLiteral("用户名或密码为空，请填写！");
const QString sendFailure = QStringLiteral("登录失败，请确认网络是否畅通并重启本软件！");

enum class Trigger { Click, Enter };

class LoginTest : public AccountTest {
protected:
    QPushButton *loginButton() const { return control<QPushButton>(login, "超级按钮_登录"); }
    HintField *passwordField() const { return control<HintField>(login, "编辑框_密码"); }

    // Puts the focus on the control that gets the event, so login->focusWidget() afterwards shows
    // where the login itself moved it.
    void runLogin(Trigger trigger)
    {
        (trigger == Trigger::Click ? static_cast<QWidget *>(loginButton()) : passwordField())->setFocus();
        if (trigger == Trigger::Click)
            QTest::mouseClick(loginButton(), Qt::LeftButton);
        else
            QTest::keyClick(passwordField(), Qt::Key_Return);
    }

    // Tests caption and enabled state together; a button that has only one of them right is
    // neither ready nor waiting, so this is not the negation of buttonWaiting.
    bool buttonReady() const { return loginButton()->isEnabled() && loginButton()->text() == QStringLiteral("登录"); }

    bool buttonWaiting() const { return !loginButton()->isEnabled() && loginButton()->text() == waitingCaption; }

    void enterValidLogin()
    {
        typeText(control<HintField>(login, "编辑框_手机号码"), QStringLiteral("13812345678"));
        typeText(passwordField(), QStringLiteral("abc123"));
    }
};

struct LoginCase {
    const char *name;
    const char *phone;    // typed into the phone field; nullptr leaves its hint
    const char *password; // likewise
    bool connected;
    QStringList notices;
    // Empty means nothing may be sent; the test then waits a fixed time instead of for bytes.
    QByteArray request;     // what the service receives
    bool waiting;           // the button afterwards
    const char *focusAfter; // the unfilled field the notice sends the focus to
};

void PrintTo(const LoginCase &c, std::ostream *out)
{
    *out << c.name;
}

// A typed text equal to the field's hint counts as unfilled, so 密码 as the password sends nothing
// while a密码 is sent as it is. With both fields unfilled the focus goes to the phone field, the
// first of the two.
const LoginCase loginCases[] = {
    {"both hints", nullptr, nullptr, true, {unfilled}, {}, false, "编辑框_手机号码"},
    {"password hint", "13812345678", nullptr, true, {unfilled}, {}, false, "编辑框_密码"},
    {"phone hint", nullptr, "abc123", true, {unfilled}, {}, false, "编辑框_手机号码"},
    {"password typed as its hint", "13812345678", "密码", true, {unfilled}, {}, false, "编辑框_密码"},
    {"phone typed as its hint", "手机号码", "abc123", true, {unfilled}, {}, false, "编辑框_手机号码"},
    {"valid entry", "13812345678", "abc123", true, {}, gbk("登录|13812345678|abc123"), true, nullptr},
    {"entries untrimmed and unchecked", " 1a 张", "a密码", true, {}, gbk("登录| 1a 张|a密码"), true, nullptr},
    {"no connection", "13812345678", "abc123", false, {sendFailure}, {}, false, nullptr},
};

class LoginActionTest : public LoginTest, public ::testing::WithParamInterface<std::tuple<Trigger, LoginCase>> {};

TEST_P(LoginActionTest, Outcome)
{
    const auto &[trigger, c] = GetParam();
    if (c.connected) {
        ASSERT_NO_FATAL_FAILURE(connectToService());
    }
    if (c.phone)
        typeText(control<HintField>(login, "编辑框_手机号码"), QString::fromUtf8(c.phone));
    if (c.password)
        typeText(passwordField(), QString::fromUtf8(c.password));
    runLogin(trigger);
    if (c.request.isEmpty()) {
        // No bytes will announce the end, so 50 ms of event handling give the notice time to show
        // and a wrong request time to arrive.
        QTest::qWait(50);
    } else {
        ASSERT_TRUE(service.waitForBytes(c.request.size()));
    }
    EXPECT_EQ(notices.takeTexts(), c.notices);
    EXPECT_EQ(service.takeReceived(), c.request);
    EXPECT_TRUE(c.waiting ? buttonWaiting() : buttonReady());
    if (c.focusAfter) {
        ASSERT_TRUE(login->focusWidget());
        EXPECT_EQ(login->focusWidget()->objectName(), QString::fromUtf8(c.focusAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoginActionTest,
                         ::testing::Combine(::testing::Values(Trigger::Click, Trigger::Enter),
                                            ::testing::ValuesIn(loginCases)),
                         [](const auto &info) {
                             // gtest allows no spaces in a name: both hints with a click becomes
                             // both_hints_click.
                             std::string name = std::get<1>(info.param).name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + (std::get<0>(info.param) == Trigger::Click ? "_click" : "_enter");
                         });

// A second press while the login waits sends nothing and lands on no other control: the focus
// stays in the password field, or goes from the waiting button to the window and comes back to the
// button when it is ready.
TEST_F(LoginTest, SecondPressWhileWaitingSendsNothing)
{
    // The second key goes where the focus is.
    const auto twice = [this](QWidget *focused, Qt::Key key) {
        // Runs after twice has returned, so the control and the key are captured by value; the
        // focus is read between the two keys, when the first has been handled.
        return [this, focused, key] {
            QTest::keyClick(focused, key);
            QTest::keyClick(login->focusWidget(), key);
        };
    };
    struct PressCase {
        const char *name;
        QWidget *focused;
        std::function<void()> pressTwice;
    };
    HintField *password = passwordField();
    QPushButton *button = loginButton();
    const PressCase cases[] = {
        {"Enter in the password field", password, twice(password, Qt::Key_Return)},
        {"Enter on the button", button, twice(button, Qt::Key_Return)},
        {"Space on the button", button, twice(button, Qt::Key_Space)},
        {"double click on the button", button,
         [button] {
             // As the window system gives it: a click, then a press that is a double click.
             QTest::mouseClick(button, Qt::LeftButton);
             QTest::mouseDClick(button, Qt::LeftButton);
         }},
    };
    // One connection and one entry serve all four rows, as a refusal leaves the fields filled.
    ASSERT_NO_FATAL_FAILURE(connectToService());
    enterValidLogin();
    const QByteArray request = gbk("登录|13812345678|abc123");
    for (const PressCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.focused->setFocus();
        c.pressTwice();
        // Waits for the first request only. A second one would be found below, where the bytes are
        // taken after the reply and must equal exactly one request.
        ASSERT_TRUE(service.waitForBytes(request.size()));
        ASSERT_TRUE(buttonWaiting());
        EXPECT_EQ(login->focusWidget(), c.focused == password ? c.focused : login.data());
        ASSERT_NO_FATAL_FAILURE(reply("登录|密码错误！"));
        EXPECT_EQ(service.takeReceived(), request);
        EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("密码错误！")});
        EXPECT_TRUE(context.windows.registration.isNull());
        EXPECT_TRUE(buttonReady());
        EXPECT_EQ(login->focusWidget(), c.focused);
    }
}

// A reply is split at '|': in 登录|密码错误！ field 1 names the message and field 2 is the text of the
// notice.
struct RefusalCase {
    const char *reply;
    QString notice;
};

TEST_F(LoginTest, RefusalShowsItsTextThenReadiesTheButton)
{
    const RefusalCase cases[] = {
        {"登录|密码错误！", QStringLiteral("密码错误！")},
        {"登录|登录成功！ ", QStringLiteral("登录成功！ ")}, // not the success text
        {"登录", QString()},                                 // field 2 missing reads as empty
    };
    ASSERT_NO_FATAL_FAILURE(connectToService());
    context.state.currentAccount = "earlier";
    enterValidLogin();
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.reply);
        runLogin(Trigger::Click);
        ASSERT_TRUE(buttonWaiting());
        // The button stays waiting while the notice is open.
        bool waitingWhileOpen = false;
        // Stores the result instead of checking it here: the flag stays false if no notice opened,
        // so the check below also proves that this ran.
        notices.whileOpen = [&](NoticeWindow &) { waitingWhileOpen = buttonWaiting(); };
        ASSERT_NO_FATAL_FAILURE(reply(c.reply));
        EXPECT_EQ(notices.takeTexts(), QStringList{c.notice});
        EXPECT_TRUE(waitingWhileOpen);
        EXPECT_TRUE(buttonReady());
        EXPECT_EQ(context.state.currentAccount, "earlier");
    }
}

struct SuccessCase {
    const char *reply;
    QByteArray account;
};

void PrintTo(const SuccessCase &c, std::ostream *out)
{
    *out << c.reply;
}

class LoginSuccessTest : public LoginTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(LoginSuccessTest, StoresTheAccountAndOpensTheServerList)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    // Differs from both expected accounts, 8001 and the empty one, so a success that stored
    // nothing would fail.
    context.state.currentAccount = "earlier";
    enterValidLogin();
    runLogin(Trigger::Click);
    service.sendText(QString::fromUtf8(GetParam().reply));
    // The list window is the sign that the reply was handled; a success brings no notice of its
    // own to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.windows.serverList.isNull(); }));
    EXPECT_EQ(context.state.currentAccount, GetParam().account);
    EXPECT_TRUE(context.windows.serverList->isVisible());
    // Without a parent it is not hidden along with the login window, as an owned window would be.
    EXPECT_EQ(context.windows.serverList->parentWidget(), nullptr);
    EXPECT_TRUE(login->isHidden());
    EXPECT_TRUE(buttonWaiting());
    // Rules out only the success text, because the list window may show notices of its own.
    EXPECT_FALSE(notices.texts().contains(QStringLiteral("登录成功！")));
}

INSTANTIATE_TEST_SUITE_P(Table, LoginSuccessTest,
                         ::testing::Values(SuccessCase{"登录|登录成功！|8001", "8001"},
                                           SuccessCase{"登录|登录成功！", ""})); // field 3 missing reads as empty

// One list window at a time: a further success stores its account and brings the open window
// forward instead of opening another one that fetches the catalogue and sends 查询 again.
TEST_F(LoginTest, FurtherSuccessesBringTheOneServerListForward)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    enterValidLogin();
    runLogin(Trigger::Click);
    const QString catalogueFailure = QStringLiteral("服务器列表获取失败，请确认网络是否畅通并重启本软件！");
    reply("登录|登录成功！|8001"); // the list window cannot reach the web site and says so
    EXPECT_EQ(notices.takeTexts(), QStringList{catalogueFailure});
    QPointer<ServerListWindow> list = context.windows.serverList;
    ASSERT_TRUE(list);
    // Minimised and behind another active window, the list has to be restored as well as raised; a
    // merely visible one would prove nothing.
    list->showMinimized();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &elsewhere; }));

    for (const char *account : {"8002", "8003", "8004"}) {
        service.sendText(QStringLiteral("登录|登录成功！|") + QString::fromLatin1(account));
        ASSERT_TRUE(QTest::qWaitFor([&] { return context.state.currentAccount == account; })) << account;
    }
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isMinimized());
    // The minimal platform that the Windows tests run on leaves activation requests of a program
    // whose other window is active unanswered; everywhere else the list becomes the active window.
    if (QGuiApplication::platformName() != QLatin1String("minimal")) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
    }
    reply("消息|marker|0"); // whatever the successes started has shown its notices
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    // Looks through all top-level widgets, since a second list window need not be the one the
    // context points to.
    EXPECT_EQ(std::count_if(windows.cbegin(), windows.cend(),
                            [](QWidget *window) { return qobject_cast<ServerListWindow *>(window) != nullptr; }),
              1);
    EXPECT_EQ(context.windows.serverList.data(), list.data());
    // A second list window would have added its own catalogue failure to the marker.
    EXPECT_EQ(notices.texts(), QStringList{QStringLiteral("marker")});
}

// Each link opens its window, owned by LoginWindow and not modal, at most once.
TEST_F(LoginTest, LinksOpenTheirWindowAtMostOnce)
{
    const struct {
        const char *name;
        const char *link;
        std::function<QWidget *()> open;
    } links[] = {
        {"立即注册", "标签_注册", [this] { return context.windows.registration.data(); }},
        {"找回密码", "标签_找回", [this] { return context.windows.recovery.data(); }},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.name);
        LinkLabel *label = control<LinkLabel>(login, link.link);
        QTest::mouseClick(label, Qt::LeftButton);
        // Guarded, because the window is deleted later in the round and the pointer is then
        // checked for null.
        QPointer<QWidget> first = link.open();
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->parentWidget(), login.data());
        EXPECT_TRUE(first->isWindow());
        EXPECT_FALSE(first->isModal());

        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(link.open(), first.data());
        // Exactly one owned window, which holds for the second link only because the first link's
        // round deletes its last window at the end.
        EXPECT_EQ(login->findChildren<FramedWindow *>(Qt::FindDirectChildrenOnly).size(), 1);

        // Closing destroys it; the next click makes a fresh one, even before the deletion ran.
        QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("超级按钮_关闭")), Qt::LeftButton);
        QTest::mouseClick(label, Qt::LeftButton);
        QPointer<QWidget> second = link.open();
        ASSERT_TRUE(second);
        EXPECT_NE(second.data(), first.data());
        EXPECT_TRUE(second->isVisible());
        runDeferredDeletes();
        EXPECT_TRUE(first.isNull());
        // The late end of the first window must not clear the pointer that already names the
        // second.
        EXPECT_EQ(link.open(), second.data());
        delete second.data();
    }
    EXPECT_TRUE(notices.texts().isEmpty());
}

// Records the addresses that would go to the web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by name through the meta-object system, which is why the class
    // needs Q_OBJECT, a slot and the moc include at the end.
    void open(const QUrl &url) { opened.append(url); }
};

TEST(SiteLinkTest, OpensWebAddressesOnly)
{
    UrlCatcher catcher;
    // The schemes that must be refused get the handler too, so an address passed on by mistake is
    // recorded instead of reaching the desktop.
    for (const char *scheme : {"http", "https", "file", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    const struct {
        const char *address;
        bool opened;
    } cases[] = {
        {"https://127.0.0.1/site", true},
        {"http://127.0.0.1:8080/a?b=1", true},
        {"HTTPS://127.0.0.1/", true},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
        {"mailto:someone@127.0.0.1", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        catcher.opened.clear();
        AppContext context(Settings{QString(), QString::fromUtf8(c.address)});
        // Declared after the context, so it is destroyed before the context it works with.
        std::unique_ptr<LoginWindow> window(makeLoginWindow(context));
        EXPECT_EQ(control<LinkLabel>(window.get(), "超级链接框1")->text(),
                  QStringLiteral("网站：") + QString::fromUtf8(c.address));
        QTest::mouseClick(control<LinkLabel>(window.get(), "超级链接框1"), Qt::LeftButton);
        EXPECT_EQ(catcher.opened.size(), c.opened ? 1 : 0);
        if (c.opened && !catcher.opened.isEmpty()) {
            // QUrl keeps the scheme in lower case, so the row written with HTTPS compares equal
            // however its scheme was passed on.
            EXPECT_EQ(catcher.opened.front(), QUrl(QString::fromUtf8(c.address)));
        }
    }
    // The handlers belong to the whole process, so they are removed for the tests that follow.
    for (const char *scheme : {"http", "https", "file", "ftp", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// The link grows into the free width of its row rather than cut its address.
TEST(SiteLinkTest, ShowsItsWholeAddress)
{
    for (const char *address : {"https://127.0.0.1:19443", "https://127.0.0.1/site"}) {
        SCOPED_TRACE(address);
        AppContext context(Settings{QString(), QString::fromUtf8(address)});
        LoginWindow window(context);
        const QLabel *link = control<LinkLabel>(&window, "超级链接框1");
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width());
        EXPECT_GE(link->x(), 2);
        // right() is the last column inside, x + width - 1: in a window 400 wide it may be at most
        // 397, which leaves columns 398 and 399 free, two as on the left.
        EXPECT_LE(link->geometry().right(), window.width() - 3);
        EXPECT_EQ(link->y(), 200);
    }
}
} // namespace

#include "LoginWindowTest.moc"
