#include "ServersFixture.h"
#include "support/JpegSamples.h"

#include "connection/Gbk.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {
const QString sendFailure = QStringLiteral("指令发送失败，请确认网络是否畅通并重启本软件！");
const QString transferring = QStringLiteral("正在传输最新快照，请稍等...");
// The MIME type by which KDE's clipboard manager recognises a copied password, so that it can keep
// it out of its history.
const QByteArray passwordHint = QByteArrayLiteral("x-kde-passwordManagerHint");

// Counts the turns of the windows' event loop, by a 5 ms timer, during which a condition held.
class LoopTurns {
public:
    // The timer fires only while the event loop runs. If a decode blocked the loop, no tick would
    // come and the count would stay at 0.
    explicit LoopTurns(std::function<bool()> condition)
    {
        // A true condition adds 1 and a false one 0. The timer is a member and the sender of the
        // signal, so the connection ends with it and the captured this cannot be used after the
        // object has gone.
        QObject::connect(&ticks_, &QTimer::timeout,
                         [this, condition = std::move(condition)] { counted_ += condition(); });
        ticks_.start(5);
    }
    int counted() const { return counted_; }

private:
    QTimer ticks_;
    int counted_ = 0;
};

class ConsoleTest : public ServersTest {
protected:
    void SetUp() override
    {
        ServersTest::SetUp();
        // The details are set before the window is built, as GBK bytes in the order address,
        // state, password, broadband account, broadband password. The account is empty and the
        // password contains the "|" that separates fields in replies, so both cases reach the
        // labels and the clipboard.
        context.state.serverDetails = {gbk("10.1.2.3:3389"), gbk("运行中"), gbk("Pa55|word"), QByteArray(),
                                       gbk("宽带密码1")};
        ownerWindow.show();
        console = new ServerConsoleWindow(context, &ownerWindow);
        console->show();
    }

    // Sends a 截图 reply and waits until the refresh button is enabled again.
    void screenshotReply(const char *utf8)
    {
        refresh()->click();
        ASSERT_TRUE(received("截图|用户13800138000"));
        reply(utf8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return refresh()->isEnabled(); }, 10000));
    }

    QPushButton *refresh() const { return control<QPushButton>(console, "超级按钮_刷新"); }
    QPushButton *install() const { return control<QPushButton>(console, "超级按钮_系统安装"); }
    QPushButton *powerButton() const { return control<QPushButton>(console, "超级按钮_开关机"); }
    bool pictureShown() const { return control<QLabel>(console, "图片框_实时截图")->isVisible(); }
    bool hasPicture() const { return !control<QLabel>(console, "图片框_实时截图")->pixmap().isNull(); }
    QLabel *status() const { return control<QLabel>(console, "透明标签_实时截图"); }

    QWidget ownerWindow;
    // Turns null when the window is deleted, which the closing tests use to see that it has really
    // gone.
    QPointer<ServerConsoleWindow> console;
};

TEST_F(ConsoleTest, ShowsTheDetailsAndStartsWithTheDefaultChoices)
{
    EXPECT_EQ(context.windows.console, console);
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_远程连接地址")->text(), QStringLiteral("10.1.2.3:3389"));
    EXPECT_EQ(control<QLabel>(console, "透明标签_云服务器状态")->text(), QStringLiteral("运行中"));
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_用户名")->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_密码")->text(), QStringLiteral("Pa55|word"));
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_宽带帐号")->text(), QString());
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_宽带密码")->text(), QStringLiteral("宽带密码1"));
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(status()->isVisible());
    EXPECT_TRUE(control<QRadioButton>(console, "单选框_XP32")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(console, "单选框_开机")->isChecked());
}

TEST_F(ConsoleTest, ReleasingOverAValueCopiesExactlyIt)
{
    struct Case {
        const char *name;
        QLabel *label;
        QString clipboard;
        bool secret;
    };
    const QString before = QStringLiteral("before");
    const Case cases[] = {
        {"address", control<LinkLabel>(console, "透明标签_远程连接地址"), QStringLiteral("10.1.2.3:3389"), false},
        {"user name", control<LinkLabel>(console, "透明标签_用户名"), QStringLiteral("Administrator"), false},
        {"password", control<LinkLabel>(console, "透明标签_密码"), QStringLiteral("Pa55|word"), true},
        {"empty broadband account", control<LinkLabel>(console, "透明标签_宽带帐号"), QString(), false},
        {"broadband password", control<LinkLabel>(console, "透明标签_宽带密码"), QStringLiteral("宽带密码1"), true},
        {"state is not copied", control<QLabel>(console, "透明标签_云服务器状态"), before, false},
    };
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard->setText(before);
        QTest::mouseClick(c.label, Qt::LeftButton);
        const QMimeData *mime = clipboard->mimeData();
        ASSERT_NE(mime, nullptr);
        EXPECT_TRUE(mime->hasText());
        EXPECT_EQ(clipboard->text(), c.clipboard);
        EXPECT_EQ(mime->hasFormat(QString::fromLatin1(passwordHint)), c.secret);
        if (c.secret) {
            EXPECT_EQ(mime->data(QString::fromLatin1(passwordHint)), QByteArrayLiteral("secret"));
        }
    }
    // Only the left button copies.
    clipboard->setText(before);
    QTest::mouseClick(control<LinkLabel>(console, "透明标签_密码"), Qt::RightButton);
    EXPECT_EQ(clipboard->text(), before);
}

TEST_F(ConsoleTest, PowerAndInstallationRequestsAndTheirReplies)
{
    struct Case {
        QRadioButton *choice;
        QPushButton *button;
        const char *request;
        QString busyCaption;
        const char *reply;
    };
    const Case cases[] = {
        {control<QRadioButton>(console, "单选框_开机"), powerButton(), "重启|start|用户13800138000",
         QStringLiteral("确定"), "重启|开机成功"},
        {control<QRadioButton>(console, "单选框_重启"), powerButton(), "重启|reset|用户13800138000",
         QStringLiteral("确定"), "重启|重启成功"},
        {control<QRadioButton>(console, "单选框_关机"), powerButton(), "重启|turnoff|用户13800138000",
         QStringLiteral("确定"), "重启|关机失败"},
        {control<QRadioButton>(console, "单选框_XP32"), install(), "重装|1|用户13800138000", QStringLiteral("正在安装"),
         "重装|安装中"},
        {control<QRadioButton>(console, "单选框_200332"), install(), "重装|2|用户13800138000",
         QStringLiteral("正在安装"), "重装|安装中"},
        {control<QRadioButton>(console, "单选框_732"), install(), "重装|3|用户13800138000", QStringLiteral("正在安装"),
         "重装|x"},
        {control<QRadioButton>(console, "单选框_764"), install(), "重装|4|用户13800138000", QStringLiteral("正在安装"),
         "重装|失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        const QString idleCaption = c.button->text();
        c.choice->click();
        c.button->click();
        EXPECT_TRUE(received(c.request));
        EXPECT_FALSE(c.button->isEnabled());
        EXPECT_EQ(c.button->text(), c.busyCaption);

        bool enabledDuringNotice = true;
        notices.whileOpen = [&](NoticeWindow &) { enabledDuringNotice = c.button->isEnabled(); };
        reply(c.reply);
        ASSERT_TRUE(notices.waitForNotices(1));
        notices.whileOpen = nullptr;
        EXPECT_EQ(notices.takeTexts(), QStringList{QString::fromUtf8(c.reply).section(QLatin1Char('|'), 1)});
        EXPECT_FALSE(enabledDuringNotice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.button->isEnabled(); }));
        EXPECT_EQ(c.button->text(), idleCaption);
    }
}

TEST_F(ConsoleTest, SendFailuresAreReportedAndRestoreTheButtons)
{
    breakSending();
    powerButton()->click();
    install()->click();
    refresh()->click();
    EXPECT_EQ(notices.texts(), (QStringList{sendFailure, sendFailure, sendFailure}));
    EXPECT_TRUE(powerButton()->isEnabled());
    EXPECT_TRUE(install()->isEnabled());
    EXPECT_EQ(install()->text(), QStringLiteral("安装"));
    EXPECT_TRUE(refresh()->isEnabled());
    EXPECT_FALSE(status()->isVisible());
}

TEST_F(ConsoleTest, ScreenshotRequestShowsTheTransferText)
{
    refresh()->click();
    EXPECT_TRUE(received("截图|用户13800138000"));
    EXPECT_FALSE(refresh()->isEnabled());
    EXPECT_FALSE(pictureShown());
    EXPECT_TRUE(status()->isVisible());
    EXPECT_EQ(status()->text(), transferring);
}

TEST_F(ConsoleTest, ScreenshotRepliesByTheirFields)
{
    site.serveFile("/static/images/sszt.jpg", jpegOf({320, 240}, Qt::darkGreen));
    struct Case {
        const char *reply;
        bool picture;       // the box shown with the fetched picture
        QString statusText; // the status label shown with this text, when not empty
        QStringList notices;
    };
    const Case cases[] = {
        {"截图|1|这段文字不显示", true, {}, {}},
        {"截图|0|服务器未开机", false, QStringLiteral("服务器未开机"), {}},
        {"截图|只有两段", false, {}, {QStringLiteral("只有两段")}},
        {"截图|a|b|c", false, {}, {QStringLiteral("a")}},
        {"截图|1|", false, {}, {QStringLiteral("1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        control<QLabel>(console, "图片框_实时截图")->clear();
        screenshotReply(c.reply);
        EXPECT_EQ(pictureShown(), c.picture);
        EXPECT_EQ(hasPicture(), c.picture);
        EXPECT_EQ(status()->isVisible(), !c.statusText.isEmpty());
        if (!c.statusText.isEmpty()) {
            EXPECT_EQ(status()->text(), c.statusText);
            EXPECT_EQ(status()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
        EXPECT_EQ(notices.takeTexts(), c.notices);
    }
}

TEST_F(ConsoleTest, ABadOrMissingScreenshotLeavesTheBoxEmpty)
{
    const QByteArray good = jpegOf({64, 48}, Qt::blue);
    struct Case {
        const char *name;
        std::function<void()> serve;
    };
    // The cases fail at different points: the content is no JPEG, the data ends early, the header
    // claims 60000 × 60000 or 3.6 billion pixels, or no response comes at all. The lambdas are run
    // inside the loop, after the good picture has been shown.
    const Case cases[] = {
        {"not a JPEG", [&] { site.serveFile("/static/images/sszt.jpg", "<html>404</html>"); }},
        {"cut short", [&] { site.serveFile("/static/images/sszt.jpg", good.left(good.size() / 2)); }},
        {"huge declared size",
         [&] { site.serveFile("/static/images/sszt.jpg", withDeclaredSize(good, 60000, 60000)); }},
        {"no answer", [&] { site.serveSilence("/static/images/sszt.jpg"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A good picture is shown first, so an empty box afterwards proves that the failed one
        // cleared it rather than left the old picture standing as if it were new.
        site.serveFile("/static/images/sszt.jpg", good);
        screenshotReply("截图|1|x");
        ASSERT_TRUE(hasPicture());

        c.serve();
        screenshotReply("截图|1|x");
        EXPECT_TRUE(pictureShown());
        EXPECT_FALSE(hasPicture());
    }
}

// A picture that trickles in without end is given up once the screenshot's three phases of 3 s
// have passed, and the box is left empty.
TEST_F(ConsoleTest, AnEndlessTrickleOfAPictureIsGivenUpAfterItsPhases)
{
    constexpr int intervalMs = 100;
    site.serveTrickle("/static/images/sszt.jpg", "x", intervalMs, 400);
    screenshotReply("截图|1|x");
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(hasPicture());
    // The site notices the hang-up a little later than the window gives up, so its record has to
    // be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.trickleEnds().isEmpty(); }));
    EXPECT_TRUE(site.trickleEnds().first().clientHungUp);
    // One byte every 100 ms makes 90 bytes in 3 × 3 s; 10 more allow for timer delays, which puts
    // the limit at 100.
    EXPECT_LE(site.trickleEnds().first().bytesSent, 3 * 3000 / intervalMs + 10)
        << "bytes the site got to send before the client hung up";
}

TEST_F(ConsoleTest, APictureThatRepeatsItsScansIsRefusedWithoutFreezingTheWindow)
{
    // 1,000 repeats of the last scan of a 2048 × 2048 picture: seconds of decoding.
    site.serveFile("/static/images/sszt.jpg", withLastScanRepeated(progressiveGreyJpeg({2048, 2048}), 1000));
    // Settled long before its budget: the decoder refused the picture instead of decoding it.
    context.screenshotDecodeBudget = std::chrono::hours(1);
    // The wait in here ends after 10 s, far below the budget of one hour, so it succeeds only if
    // the decoder itself ends the work early.
    screenshotReply("截图|1|x");
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(hasPicture());
}

TEST_F(ConsoleTest, APictureNotDecodedWithinTheBudgetLeavesTheBoxEmpty)
{
    site.serveFile("/static/images/sszt.jpg", slowJpeg());
    context.screenshotDecodeBudget = std::chrono::milliseconds(20);
    const LoopTurns whileDecoding([&] { return context.screenshotDecoder.busy(); });
    screenshotReply("截图|1|x");
    EXPECT_GT(whileDecoding.counted(), 0) << "the windows kept running while the picture decoded";
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(hasPicture());
    // The abandoned decode stops, and its picture goes nowhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.screenshotDecoder.busy(); }, 10000));
    QTest::qWait(20);
    EXPECT_FALSE(hasPicture());

    // Within the budget the same picture comes, and 刷新 is enabled only then.
    context.screenshotDecodeBudget = std::chrono::seconds(10);
    refresh()->click();
    ASSERT_TRUE(received("截图|用户13800138000"));
    reply("截图|1|x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.requests().size() == 2; }));
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(refresh()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refresh()->isEnabled(); }, 10000));
    EXPECT_TRUE(hasPicture());
}

TEST_F(ConsoleTest, TheConsoleMayCloseWhileItsPictureDecodes)
{
    site.serveFile("/static/images/sszt.jpg", slowJpeg());
    refresh()->click();
    ASSERT_TRUE(received("截图|用户13800138000"));
    reply("截图|1|x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.requests().isEmpty(); }));
    EXPECT_TRUE(context.screenshotDecoder.busy());
    control<QPushButton>(console, "超级按钮_关闭")->click();
    runDeferredDeletes();
    ASSERT_TRUE(console.isNull());
    // The decode stops with no window to show it in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !context.screenshotDecoder.busy(); }));
}

TEST_F(ConsoleTest, ALaterScreenshotReplyDropsThePictureStillDecoding)
{
    site.serveFile("/static/images/sszt.jpg", slowJpeg());
    refresh()->click();
    ASSERT_TRUE(received("截图|用户13800138000"));
    reply("截图|1|x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.requests().isEmpty(); }));
    reply("截图|0|服务器未开机");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status()->isVisible(); }));
    EXPECT_TRUE(refresh()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.screenshotDecoder.busy(); }, 10000));
    QTest::qWait(20);
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(hasPicture());
    EXPECT_EQ(status()->text(), QStringLiteral("服务器未开机"));
}

TEST_F(ConsoleTest, RepliesAfterTheConsoleClosedOnlyShowTheirNotices)
{
    control<QPushButton>(console, "超级按钮_关闭")->click();
    EXPECT_EQ(context.windows.console, nullptr);
    runDeferredDeletes();
    ASSERT_TRUE(console.isNull());
    site.serveFile("/static/images/sszt.jpg", jpegOf({8, 8}, Qt::black));
    for (const char *text : {"截图|1|x", "截图|0|x", "截图|两段", "重装|安装完成", "重启|已重启"})
        reply(text);
    ASSERT_TRUE(notices.waitForNotices(3));
    QTest::qWait(50);
    // Replies handled inside another's notice open on top of it: compare regardless of order.
    QStringList texts = notices.texts();
    texts.sort();
    QStringList expected{QStringLiteral("两段"), QStringLiteral("安装完成"), QStringLiteral("已重启")};
    expected.sort();
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(site.requests().isEmpty());
}

} // namespace
