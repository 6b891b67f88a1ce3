#include "AccountFixture.h"

#include "account/RecoverWindow.h"
#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QTest>

namespace {
// The answer to both buttons, whatever the fields contain.
const QString notOpen = QStringLiteral("暂未开放此功能，找回密码请联系作者！");

// RecoverWindow opened from LoginWindow's link, with the connection to the fake service.
class RecoverTest : public AccountTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(connectToService());
        openWindow();
    }

    void openWindow()
    {
        QTest::mouseClick(control<LinkLabel>(login, "标签_找回"), Qt::LeftButton);
        window = context.windows.recovery;
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
    }

    QPushButton *sendCodeButton() const { return control<QPushButton>(window, "超级按钮_发送验证码"); }

    void expectSendCodeButton(const QString &caption)
    {
        EXPECT_EQ(sendCodeButton()->text(), caption);
        EXPECT_TRUE(sendCodeButton()->isEnabled());
    }

    // Empty until openWindow has run, and null again after the window's deletion.
    QPointer<RecoverWindow> window;
};

TEST_F(RecoverTest, BothButtonsOnlySayRecoveryIsNotOpen)
{
    EXPECT_EQ(control<QPushButton>(window, "超级按钮_找回密码")->toolTip(),
              QStringLiteral("找回密码链接会发送到您注册时填写的邮箱，如果没有收到，请查看邮箱垃圾箱"));
    const struct {
        const char *name;
        const char *phone; // nullptr leaves the hint
        const char *code;
    } entries[] = {
        {"hints", nullptr, nullptr},
        {"valid entries", "13812345678", "123456"},
        {"invalid entries", "1", "abc"},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.name);
        if (e.phone)
            typeText(control<HintField>(window, "编辑框_手机号码"), QString::fromUtf8(e.phone));
        if (e.code)
            typeText(control<HintField>(window, "编辑框_验证码"), QString::fromUtf8(e.code));
        const QString phone = control<HintField>(window, "编辑框_手机号码")->text();
        const QString code = control<HintField>(window, "编辑框_验证码")->text();
        for (QPushButton *button : {sendCodeButton(), control<QPushButton>(window, "超级按钮_找回密码")}) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(notices.takeTexts(), QStringList{notOpen});
        }
        EXPECT_EQ(control<HintField>(window, "编辑框_手机号码")->text(), phone);
        EXPECT_EQ(control<HintField>(window, "编辑框_验证码")->text(), code);
        expectSendCodeButton(QStringLiteral("发送验证码"));
        EXPECT_EQ(control<QPushButton>(window, "超级按钮_找回密码")->text(), QStringLiteral("找回密码"));
    }
    QTest::qWait(50);
    EXPECT_EQ(service.received(), QByteArray());
}

TEST_F(RecoverTest, RepliesSetTheCaptionAndNeverDisable)
{
    const struct {
        const char *reply;
        QString notice;
        QString caption;
    } cases[] = {
        {"找回密码短信|验证码发送成功！", QStringLiteral("验证码发送成功！"), QStringLiteral("已发送")},
        {"找回密码短信|验证码发送成功！", QStringLiteral("验证码发送成功！"), QStringLiteral("已发送")},
        {"找回密码短信|发送失败！", QStringLiteral("发送失败！"), QStringLiteral("发送验证码")},
        {"找回密码短信|验证码发送成功！", QStringLiteral("验证码发送成功！"), QStringLiteral("已发送")},
        {"找回密码短信", QString(), QStringLiteral("发送验证码")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        const QString captionBefore = sendCodeButton()->text();
        QString captionWhileOpen;
        notices.whileOpen = [&](NoticeWindow &) { captionWhileOpen = sendCodeButton()->text(); };
        ASSERT_NO_FATAL_FAILURE(reply(c.reply));
        EXPECT_EQ(notices.takeTexts(), QStringList{c.notice});
        EXPECT_EQ(captionWhileOpen, captionBefore);
        expectSendCodeButton(c.caption);
    }
    notices.whileOpen = nullptr;
    // Still clickable after "已发送", and still not open.
    ASSERT_NO_FATAL_FAILURE(reply("找回密码短信|验证码发送成功！"));
    notices.takeTexts();
    QTest::mouseClick(sendCodeButton(), Qt::LeftButton);
    EXPECT_EQ(notices.takeTexts(), QStringList{notOpen});
    expectSendCodeButton(QStringLiteral("已发送"));
}

TEST_F(RecoverTest, ReplyWhileTheWindowIsNotOpenStillShowsItsNotice)
{
    control<QPushButton>(window, "超级按钮_关闭")->click();
    runDeferredDeletes();
    ASSERT_TRUE(window.isNull());
    ASSERT_NO_FATAL_FAILURE(reply("找回密码短信|验证码发送成功！"));
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("验证码发送成功！")});

    // Reopened, it starts from its own caption again.
    ASSERT_NO_FATAL_FAILURE(openWindow());
    expectSendCodeButton(QStringLiteral("发送验证码"));
}
} // namespace
