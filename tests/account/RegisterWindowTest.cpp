#include "AccountFixture.h"

#include "account/RegisterWindow.h"
#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
using State = RegisterWindow::SendCodeState;
using ButtonLook = std::pair<QString, bool>; // caption, enabled

// The caption and the enabled flag are compared as one value, so a button with the right text that
// can still be clicked when it should not be fails the test.
const ButtonLook sendReady{QStringLiteral("发送验证码"), true};
const ButtonLook sending{QStringLiteral("正在发送"), false};
const ButtonLook sent{QStringLiteral("已发送"), false};
const ButtonLook registerReady{QStringLiteral("注册"), true};
const ButtonLook registerWaiting{QStringLiteral("注册中,请稍侯..."), false};

// The four input faults are listed in the order in which they are checked. Only the first one
// found is reported, so a bad phone number hides a bad code.
const QString phoneFault = QStringLiteral("手机号码格式错误，请重新填写！");
const QString codeFault = QStringLiteral("验证码为6位数字，请重新填写！");
const QString passwordFault = QStringLiteral("密码为6-14位数字和字母，请重新填写！");
const QString confirmationFault = QStringLiteral("确认密码不一致，请重新填写！");
// These two appear when the input passed its checks but the request could not be sent.
const QString codeSendFailure = QStringLiteral("验证码发送失败，请确认网络是否畅通并重启本软件！");
const QString registerSendFailure = QStringLiteral("注册提交失败，请确认网络是否畅通并重启本软件！");

ButtonLook look(const QPushButton *button)
{
    return {button->text(), button->isEnabled()};
}

QString focusedName(const QWidget *window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}

const char phoneField[] = "编辑框_手机号码";

// RegisterWindow opened from LoginWindow's link.
class RegisterTest : public AccountTest {
protected:
    // An ASSERT leaves only the function it stands in, so the wrapper is what stops SetUp when the
    // base fixture failed. openWindow needs none here: nothing follows it, and a fatal failure in
    // SetUp keeps the test body from running.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountTest::SetUp());
        openWindow();
    }

    void openWindow()
    {
        QTest::mouseClick(control<LinkLabel>(login, "标签_注册"), Qt::LeftButton);
        window = context.windows.registration;
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
    }

    // Types into the fields; nullptr leaves a field's hint.
    void enter(const char *phone, const char *code, const char *password, const char *confirmation)
    {
        const std::pair<HintField *, const char *> entries[] = {{control<HintField>(window, "编辑框_手机号码"), phone},
                                                                {control<HintField>(window, "编辑框_验证码"), code},
                                                                {control<HintField>(window, "编辑框_密码"), password},
                                                                {control<HintField>(window, "编辑框_确认密码"),
                                                                 confirmation}};
        for (const auto &[field, text] : entries) {
            if (text)
                typeText(field, QString::fromUtf8(text));
        }
    }

    void expectButtons(const ButtonLook &sendCode, const ButtonLook &registration)
    {
        EXPECT_EQ(look(control<QPushButton>(window, "超级按钮_发送验证码")), sendCode);
        EXPECT_EQ(look(control<QPushButton>(window, "超级按钮_注册")), registration);
    }

    void expectFresh()
    {
        for (HintField *field :
             {control<HintField>(window, "编辑框_手机号码"), control<HintField>(window, "编辑框_验证码"),
              control<HintField>(window, "编辑框_密码"), control<HintField>(window, "编辑框_确认密码")}) {
            EXPECT_TRUE(field->showsHint()) << field->objectName().toStdString();
            EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        }
        expectButtons(sendReady, registerReady);
    }

    // Waits for a request, or a moment when none is expected.
    void settle(const QByteArray &request)
    {
        // Bytes that should not come cannot be waited for, so they get 50 ms to turn up. Either
        // way only time or length is settled here, and the caller still has to compare the
        // content.
        if (request.isEmpty()) {
            QTest::qWait(50);
        } else {
            ASSERT_TRUE(service.waitForBytes(request.size()));
        }
    }

    // Becomes null by itself when the window is deleted, which the closing tests rely on.
    QPointer<RegisterWindow> window;
};

TEST_F(RegisterTest, OpensFresh)
{
    expectFresh();
    EXPECT_EQ(control<QLabel>(window, "透明标签1")->text(), QStringLiteral("注册"));
    EXPECT_EQ(window->size(), QSize(235, 291));
}

struct SendCodeCase {
    const char *name;
    const char *phone;
    bool connected;
    QStringList notices;
    QByteArray request;
    ButtonLook after;
    const char *focusAfter; // the field a notice about it sends the focus to; nullptr: no notice about a field
};

// Google Test finds this overload through the namespace of its argument, so it has to stay beside
// the struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SendCodeCase &c, std::ostream *out)
{
    *out << c.name;
}

class SendCodeTest : public RegisterTest, public ::testing::WithParamInterface<SendCodeCase> {};

TEST_P(SendCodeTest, Outcome)
{
    const SendCodeCase &c = GetParam();
    if (c.connected) {
        ASSERT_NO_FATAL_FAILURE(connectToService());
    }
    enter(c.phone, "123456", "abc123", "abc123");
    control<QPushButton>(window, "超级按钮_发送验证码")->setFocus();
    QTest::mouseClick(control<QPushButton>(window, "超级按钮_发送验证码"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(settle(c.request));
    EXPECT_EQ(notices.takeTexts(), c.notices);
    EXPECT_EQ(service.takeReceived(), c.request);
    EXPECT_EQ(machineCodeCalls, 1); // computed before the phone is looked at
    expectButtons(c.after, registerReady);
    if (c.focusAfter) {
        EXPECT_EQ(focusedName(window), QString::fromUtf8(c.focusAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendCodeTest,
    ::testing::Values(
        SendCodeCase{"hint", nullptr, true, {phoneFault}, {}, sendReady, phoneField},
        SendCodeCase{"ten_digits", "1381234567", true, {phoneFault}, {}, sendReady, phoneField},
        SendCodeCase{
            "valid", "13812345678", true, {}, gbk("验证手机号码|0123456789ABCDEF|13812345678"), sending, nullptr},
        SendCodeCase{"no_connection", "13812345678", false, {codeSendFailure}, {}, sendReady, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// A pasted text keeps its line breaks; the check judges all of it, so nothing from a second
// line reaches the request's fields.
TEST_F(RegisterTest, PastedLineBreakFailsThePhoneCheck)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    for (const char *pasted : {"13812345678\n|injected|field", "x\r\n13812345678"}) {
        SCOPED_TRACE(pasted);
        HintField *phone = control<HintField>(window, "编辑框_手机号码");
        phone->setText(QString());
        ASSERT_TRUE(QTest::qWaitFor([phone] { return phone->showsHint(); }));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(phone->text(), QString::fromUtf8(pasted));
        QTest::mouseClick(control<QPushButton>(window, "超级按钮_发送验证码"), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(settle({}));
        EXPECT_EQ(notices.takeTexts(), QStringList{phoneFault});
        EXPECT_EQ(service.takeReceived(), QByteArray());
        expectButtons(sendReady, registerReady);
    }
}

enum class Trigger { Click, Enter };

struct RegistrationCase {
    const char *name;
    const char *phone, *code, *password, *confirmation;
    bool connected;
    bool checksPass;
    QStringList notices;
    QByteArray request;
    ButtonLook after;
    const char *focusAfter; // the field at fault; nullptr when the checks pass
};

void PrintTo(const RegistrationCase &c, std::ostream *out)
{
    *out << c.name;
}

const RegistrationCase registrationCases[] = {
    {"all_hints", nullptr, nullptr, nullptr, nullptr, true, false, {phoneFault}, {}, registerReady, phoneField},
    {"bad_phone_and_bad_code",
     "1381234567",
     "12345",
     "abc123",
     "abc123",
     true,
     false,
     {phoneFault},
     {},
     registerReady,
     phoneField},
    {"code_hint",
     "13812345678",
     nullptr,
     "abc123",
     "abc123",
     true,
     false,
     {codeFault},
     {},
     registerReady,
     "编辑框_验证码"},
    {"short_password",
     "13812345678",
     "123456",
     "abc12",
     "abc12",
     true,
     false,
     {passwordFault},
     {},
     registerReady,
     "编辑框_密码"},
    {"confirmation_in_other_case",
     "13812345678",
     "123456",
     "abc123",
     "ABC123",
     true,
     false,
     {confirmationFault},
     {},
     registerReady,
     "编辑框_确认密码"},
    {"valid",
     "13812345678",
     "123456",
     "abc123",
     "abc123",
     true,
     true,
     {},
     gbk("注册|13812345678|123456|abc123|0123456789ABCDEF"),
     registerWaiting,
     nullptr},
    {"no_connection",
     "13812345678",
     "123456",
     "abc123",
     "abc123",
     false,
     true,
     {registerSendFailure},
     {},
     registerReady,
     nullptr},
};

class RegistrationTest : public RegisterTest,
                         public ::testing::WithParamInterface<std::tuple<Trigger, RegistrationCase>> {};

TEST_P(RegistrationTest, Outcome)
{
    const auto &[trigger, c] = GetParam();
    if (c.connected) {
        ASSERT_NO_FATAL_FAILURE(connectToService());
    }
    enter(c.phone, c.code, c.password, c.confirmation);
    QPushButton *button = control<QPushButton>(window, "超级按钮_注册");
    HintField *confirmation = control<HintField>(window, "编辑框_确认密码");
    (trigger == Trigger::Click ? static_cast<QWidget *>(button) : confirmation)->setFocus();
    if (trigger == Trigger::Click)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(confirmation, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(settle(c.request));
    EXPECT_EQ(notices.takeTexts(), c.notices);
    EXPECT_EQ(service.takeReceived(), c.request);
    // The machine code is computed once the checks have passed.
    EXPECT_EQ(machineCodeCalls, c.checksPass ? 1 : 0);
    expectButtons(sendReady, c.after);
    if (c.focusAfter) {
        EXPECT_EQ(focusedName(window), QString::fromUtf8(c.focusAfter));
    }
}

// Seven rows times two triggers give fourteen tests, which shows that clicking and pressing Enter
// lead to the same result.
INSTANTIATE_TEST_SUITE_P(Table, RegistrationTest,
                         ::testing::Combine(::testing::Values(Trigger::Click, Trigger::Enter),
                                            ::testing::ValuesIn(registrationCases)),
                         [](const auto &info) {
                             // Each row occurs once per trigger, and test names must be unique, so
                             // the suffix tells them apart, as in valid_click and valid_enter.
                             return std::string(std::get<1>(info.param).name)
                                    + (std::get<0>(info.param) == Trigger::Click ? "_click" : "_enter");
                         });

struct ReplyCase {
    const char *name;
    State sendBefore;
    bool registerWaitingBefore;
    const char *reply;
    QString notice;
    ButtonLook sendAfter;
    ButtonLook registerAfter;
};

// Each reply moves the buttons from whatever state they are in, after its notice is closed.
TEST_F(RegisterTest, RepliesMoveTheButtons)
{
    const ReplyCase cases[] = {
        {"code sent", State::Sending, false, "验证码|验证码发送成功！", QStringLiteral("验证码发送成功！"), sent,
         registerReady},
        {"code refused", State::Sending, false, "验证码|手机号码已注册！", QStringLiteral("手机号码已注册！"),
         sendReady, registerReady},
        {"code sent unasked", State::Ready, true, "验证码|验证码发送成功！", QStringLiteral("验证码发送成功！"), sent,
         registerWaiting},
        {"code reply without status", State::Sent, false, "验证码", QString(), sendReady, registerReady},
        {"registered", State::Sent, true, "注册|注册成功！", QStringLiteral("注册成功！"), sent, registerReady},
        {"registration refused", State::Sent, true, "注册|验证码错误！", QStringLiteral("验证码错误！"), sendReady,
         registerReady},
        {"refused while sending", State::Sending, true, "注册|验证码错误！", QStringLiteral("验证码错误！"), sendReady,
         registerReady},
        {"registration reply without status", State::Sent, true, "注册", QString(), sendReady, registerReady},
    };
    ASSERT_NO_FATAL_FAILURE(connectToService());
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        window->showSendCodeState(c.sendBefore);
        window->showRegisterWaiting(c.registerWaitingBefore);
        const ButtonLook sendBefore = look(control<QPushButton>(window, "超级按钮_发送验证码"));
        const ButtonLook registerBefore = look(control<QPushButton>(window, "超级按钮_注册"));
        bool unchangedWhileOpen = false;
        notices.whileOpen = [&](NoticeWindow &) {
            unchangedWhileOpen = look(control<QPushButton>(window, "超级按钮_发送验证码")) == sendBefore
                                 && look(control<QPushButton>(window, "超级按钮_注册")) == registerBefore;
        };
        ASSERT_NO_FATAL_FAILURE(reply(c.reply));
        EXPECT_EQ(notices.takeTexts(), QStringList{c.notice});
        EXPECT_TRUE(unchangedWhileOpen);
        expectButtons(c.sendAfter, c.registerAfter);
    }
    notices.whileOpen = nullptr;
}

TEST_F(RegisterTest, CodeRefusalThenRegistration)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    enter("13812345678", "123456", "abc123", "abc123");
    QTest::mouseClick(control<QPushButton>(window, "超级按钮_发送验证码"), Qt::LeftButton);
    const QByteArray codeRequest = gbk("验证手机号码|0123456789ABCDEF|13812345678");
    ASSERT_TRUE(service.waitForBytes(codeRequest.size()));
    EXPECT_EQ(service.takeReceived(), codeRequest);
    ASSERT_NO_FATAL_FAILURE(reply("验证码|验证码发送成功！"));
    expectButtons(sent, registerReady);

    // While the registration waits, Enter in the confirmation field sends nothing more.
    HintField *confirmation = control<HintField>(window, "编辑框_确认密码");
    QTest::keyClick(confirmation, Qt::Key_Enter);
    expectButtons(sent, registerWaiting);
    QTest::keyClick(confirmation, Qt::Key_Enter);
    const QByteArray registration = gbk("注册|13812345678|123456|abc123|0123456789ABCDEF");
    ASSERT_TRUE(service.waitForBytes(registration.size()));
    ASSERT_NO_FATAL_FAILURE(reply("注册|注册成功！", 2));
    EXPECT_EQ(service.takeReceived(), registration);
    EXPECT_EQ(machineCodeCalls, 2);
    expectButtons(sent, registerReady);
    EXPECT_EQ(notices.takeTexts(), (QStringList{QStringLiteral("验证码发送成功！"), QStringLiteral("注册成功！")}));
}

TEST_F(RegisterTest, ReopeningGivesAFreshWindow)
{
    enter("13812345678", "123", "abc", nullptr);
    window->showSendCodeState(State::Sent);
    window->showRegisterWaiting(true);
    QPointer<RegisterWindow> closed = window;
    control<QPushButton>(window, "超级按钮_关闭")->click();
    runDeferredDeletes();
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(context.windows.registration.isNull());
    ASSERT_NO_FATAL_FAILURE(openWindow());
    expectFresh();
}

TEST_F(RegisterTest, RepliesForAClosedWindowStillShowTheirNotice)
{
    ASSERT_NO_FATAL_FAILURE(connectToService());
    control<QPushButton>(window, "超级按钮_关闭")->click();
    runDeferredDeletes();
    ASSERT_NO_FATAL_FAILURE(reply("验证码|验证码发送成功！"));
    ASSERT_NO_FATAL_FAILURE(reply("注册|验证码错误！", 2));
    EXPECT_EQ(notices.takeTexts(), (QStringList{QStringLiteral("验证码发送成功！"), QStringLiteral("验证码错误！")}));

    // Closed while the notice is open.
    ASSERT_NO_FATAL_FAILURE(openWindow());
    notices.whileOpen = [&](NoticeWindow &) {
        if (window)
            control<QPushButton>(window, "超级按钮_关闭")->click();
    };
    ASSERT_NO_FATAL_FAILURE(reply("注册|注册成功！"));
    ASSERT_NO_FATAL_FAILURE(reply("验证码|请稍后再试！", 2));
    EXPECT_EQ(notices.takeTexts(), (QStringList{QStringLiteral("注册成功！"), QStringLiteral("请稍后再试！")}));
    runDeferredDeletes();
    EXPECT_TRUE(window.isNull());
}
} // namespace
