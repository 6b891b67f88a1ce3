/*
 * Sends text requests to the demo service's protocol handler in memory and compares its replies
 * word for word. The fixture encodes a request to GBK, hands it over with a session and decodes
 * the answer; login lives in the session, while accounts and servers live in the protocol object.
 * Time is a fixture variable that tests move by hand, and SMS codes land in a list instead of
 * being sent. The closing tests check the masking of log lines and the format of the catalogue
 * file.
 */
#include "ServiceProtocol.h"
#include "Catalogue.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "support/Pieces.h"
#include "support/Printers.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The request tables below spell out these two values as literals, so a change here must be made
// there too.
const QString account = QStringLiteral("13900000001");
const QString password = QStringLiteral("secret1");

// The rules keep the pointer and read the time at each call, so moving the variable moves the
// service's clock. It must outlive the protocol that holds the rules.
DemoRules rulesWithClock(QDateTime *now)
{
    DemoRules rules;
    rules.clock = [now] { return *now; };
    return rules;
}

// Member order matters: the clock variable and the SMS list are declared before the protocol that
// reaches them through its callbacks, so they are built earlier and destroyed later.
class ServiceProtocolTest : public ::testing::Test {
protected:
    // Adds the account directly, without the SMS registration, so a test starts with no code sent.
    ServiceProtocolTest() { protocol.accounts().addAccount(account, password); }

    QString ask(const QString &request, ServiceSession &on) { return fromGbk(protocol.handle(toGbk(request), on)); }
    QString ask(const QString &request) { return ask(request, session); }
    void advanceSeconds(int seconds) { now = now.addSecs(seconds); }

    void logIn()
    {
        // A failed ASSERT in a helper leaves only that helper; the calling test carries on.
        ASSERT_EQ(ask(QStringLiteral("登录|") + account + u'|' + password),
                  QStringLiteral("登录|登录成功！|") + account);
    }
    void activate(const QString &id = QStringLiteral("1"), const QString &type = QStringLiteral("广东电信拨号VPS"))
    {
        ASSERT_EQ(ask(QStringLiteral("开通|%1|%2|%3").arg(id, type, account)),
                  QStringLiteral("开通|开通成功，请在管理中心安装您需要的系统！"));
    }
    // Splits the management reply so that index 0 is the command, 1 the outcome, 2 the address and
    // 3 the state.
    QStringList details(ServiceSession &on, const QString &of = account)
    {
        return ask(QStringLiteral("管理|") + of, on).split(u'|');
    }
    // value() gives an empty string when the reply has no fourth field, as when no server is
    // found, so a comparison fails instead of reading past the end.
    QString state() { return details(session).value(3); }

    // The dates expected in the activation test are worked out from this start.
    QDateTime now{QDate(2026, 12, 16), QTime(15, 4)};
    QList<QPair<QString, QString>> smsSent;
    ServiceProtocol protocol{rulesWithClock(&now), QStringLiteral("127.0.0.1"),
                             [this](const QString &phone, const QString &code) { smsSent.append({phone, code}); }};
    ServiceSession session;
};

TEST_F(ServiceProtocolTest, AnswersSingleRequests)
{
    // The two code requests fail for different reasons: a registered number, and one of ten digits
    // instead of eleven. The row with a space in its password has never been sent a code, so its
    // reply shows that the password is checked before the code. An unknown command and an empty
    // request both get an empty reply.
    const struct {
        const char *request;
        const char *reply;
    } cases[] = {
        {"登录|13900000001|secret1", "登录|登录成功！|13900000001"},
        {"登录|13900000001|Secret1", "登录|密码错误，请重新输入！"},
        {"登录|13900000001|", "登录|密码错误，请重新输入！"},
        {"登录|13911112222|secret1", "登录|该手机号码未注册！"},
        {"验证手机号码|0123456789ABCDEF|13900000001", "验证码|该手机号码已注册！"},
        {"验证手机号码|0123456789ABCDEF|1390000000", "验证码|手机号码格式错误！"},
        {"注册|13900000001|123456|abc123|0123456789ABCDEF", "注册|该手机号码已注册！"},
        {"注册|13900000002|123456|abc 123|0123456789ABCDEF", "注册|密码为6-14位数字和字母！"},
        {"你好|13900000001", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ask(QString::fromUtf8(c.request)), QString::fromUtf8(c.reply)) << c.request;
    EXPECT_TRUE(smsSent.isEmpty());
}

TEST_F(ServiceProtocolTest, SmsCodeRegistersAnAccountThatCanLogIn)
{
    const QString phone = QStringLiteral("13912345678");
    const QString codeRequest = QStringLiteral("验证手机号码|0123456789ABCDEF|") + phone;
    ASSERT_EQ(ask(codeRequest), QStringLiteral("验证码|验证码发送成功！"));
    ASSERT_EQ(smsSent.size(), 1);
    EXPECT_EQ(smsSent[0].first, phone);
    const QString code = smsSent[0].second;
    EXPECT_EQ(code.size(), 6);

    // One second short of the minute that must pass between two codes for a number.
    advanceSeconds(59);
    EXPECT_EQ(ask(codeRequest), QStringLiteral("验证码|发送过于频繁，请稍后再试！"));
    EXPECT_EQ(smsSent.size(), 1);

    // Adds one and wraps at a million, padded to six digits, so the result is well formed but
    // never equal to the real code: 000041 gives 000042, and 999999 gives 000000.
    const QString wrongCode = QStringLiteral("%1").arg((code.toInt() + 1) % 1000000, 6, 10, QLatin1Char('0'));
    const QString registration = QStringLiteral("注册|%1|%2|abc123|0123456789ABCDEF");
    EXPECT_EQ(ask(registration.arg(phone, wrongCode)), QStringLiteral("注册|验证码错误！"));
    // The failed attempt created no account, and the next line shows that it did not use up the
    // right code either.
    EXPECT_EQ(ask(QStringLiteral("登录|%1|abc123").arg(phone)), QStringLiteral("登录|该手机号码未注册！"));
    EXPECT_EQ(ask(registration.arg(phone, code)), QStringLiteral("注册|注册成功！"));
    EXPECT_EQ(ask(QStringLiteral("登录|%1|abc123").arg(phone)), QStringLiteral("登录|登录成功！|") + phone);
    EXPECT_EQ(ask(registration.arg(phone, code)), QStringLiteral("注册|该手机号码已注册！"));
    // Waits out the minute between codes, so the refusal that follows is due to the registration
    // and not to the frequency limit.
    advanceSeconds(60);
    EXPECT_EQ(ask(codeRequest), QStringLiteral("验证码|该手机号码已注册！"));
}

TEST_F(ServiceProtocolTest, CodesCanBeRenewedAfterAMinuteAndExpire)
{
    const QString phone = QStringLiteral("13712345678");
    const QString codeRequest = QStringLiteral("验证手机号码|0123456789ABCDEF|") + phone;
    ASSERT_EQ(ask(codeRequest), QStringLiteral("验证码|验证码发送成功！"));
    // Exactly sixty seconds is enough, where fifty-nine was refused above.
    advanceSeconds(60);
    ASSERT_EQ(ask(codeRequest), QStringLiteral("验证码|验证码发送成功！"));
    ASSERT_EQ(smsSent.size(), 2);
    // Counted from the second code, which is already expired at an age of exactly ten minutes.
    advanceSeconds(10 * 60);
    EXPECT_EQ(ask(QStringLiteral("注册|%1|%2|abc123|0123456789ABCDEF").arg(phone, smsSent[1].second)),
              QStringLiteral("注册|验证码已过期，请重新获取！"));
}

TEST_F(ServiceProtocolTest, OneServerPerAccountAndReactivationOnlyHalfAnHourAfterExpiry)
{
    logIn();
    const QString query = QStringLiteral("查询|") + account;
    EXPECT_EQ(ask(query), QStringLiteral("查询|未找到！"));
    // The ID and the type must belong together: an unknown ID, ID 1 with another type and an empty
    // ID are all refused alike.
    for (const char *unknown : {"开通|99|广东电信拨号VPS|", "开通|1|浙江电信拨号VPS|", "开通||广东电信拨号VPS|"})
        EXPECT_EQ(ask(QString::fromUtf8(unknown) + account), QStringLiteral("开通|该服务器类型不存在！")) << unknown;

    // The catalogue list hands the ID over with the line break that preceded its row.
    activate(QStringLiteral("\r\n9"), QStringLiteral("上海电信拨号VPS"));
    // A server runs for twenty minutes, so one opened at 15:04 ends at 15:24.
    EXPECT_EQ(ask(query), QStringLiteral("查询|已找到！|上海电信拨号VPS|2026-12-16 15:04|2026-12-16 15:24"));
    const QString second = QStringLiteral("开通|2|广东电信拨号VPS|") + account;
    EXPECT_EQ(ask(second), QStringLiteral("开通|您已经开通了一台服务器！"));

    // The clock now stands exactly at the end time, 15:24, which already counts as expired.
    advanceSeconds(20 * 60);
    EXPECT_EQ(ask(query), QStringLiteral("查询|未找到！"));
    EXPECT_EQ(ask(QStringLiteral("管理|") + account), QStringLiteral("管理|未找到已开通的服务器！"));
    EXPECT_EQ(ask(second), QStringLiteral("开通|到期30分钟后才可以再次开通！"));
    // Moves to 15:53:59, one second before half an hour has passed since the expiry; the next
    // second, 15:54:00, is accepted.
    advanceSeconds(30 * 60 - 1);
    EXPECT_EQ(ask(second), QStringLiteral("开通|到期30分钟后才可以再次开通！"));
    advanceSeconds(1);
    EXPECT_EQ(ask(second), QStringLiteral("开通|开通成功，请在管理中心安装您需要的系统！"));
    EXPECT_EQ(ask(query), QStringLiteral("查询|已找到！|广东电信拨号VPS|2026-12-16 15:54|2026-12-16 16:14"));
}

TEST_F(ServiceProtocolTest, ManagementGivesFiveDetailsWithCredentialsOfEachServer)
{
    logIn();
    EXPECT_EQ(ask(QStringLiteral("管理|") + account), QStringLiteral("管理|未找到已开通的服务器！"));
    activate();
    const QStringList fields = details(session);
    // Command, outcome and five details make seven fields. This stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(fields.size(), 7) << fields.join(u'|').toStdString();
    EXPECT_EQ(fields[1], QStringLiteral("已找到！"));
    EXPECT_TRUE(fields[2].startsWith(QStringLiteral("127.0.0.1:"))) << fields[2].toStdString();
    EXPECT_EQ(fields[3], QStringLiteral("未安装系统"));
    const QString admin = fields[4];
    EXPECT_GE(admin.size(), 12);
    // The unary plus turns each lambda into a plain function pointer, giving the list one common
    // element type. The password needs at least one character of each of the four classes.
    for (auto isOfClass : {+[](QChar c) { return c.isUpper(); }, +[](QChar c) { return c.isLower(); },
                           +[](QChar c) { return c.isDigit(); }, +[](QChar c) { return !c.isLetterOrNumber(); }})
        EXPECT_TRUE(std::any_of(admin.begin(), admin.end(), isOfClass)) << admin.toStdString();
    EXPECT_FALSE(fields[5].isEmpty());
    EXPECT_FALSE(fields[6].isEmpty());

    const QString other = QStringLiteral("13900000002");
    protocol.accounts().addAccount(other, password);
    // A second session keeps the first one logged in to its own account.
    ServiceSession otherSession;
    ASSERT_EQ(ask(QStringLiteral("登录|%1|%2").arg(other, password), otherSession).section(u'|', 1, 1),
              QStringLiteral("登录成功！"));
    ASSERT_EQ(ask(QStringLiteral("开通|3|广东联通拨号VPS|") + other, otherSession).section(u'|', 1, 1),
              QStringLiteral("开通成功，请在管理中心安装您需要的系统！"));
    const QStringList otherFields = details(otherSession, other);
    ASSERT_EQ(otherFields.size(), 7);
    // Address, administrator password and last detail must differ between two servers that are
    // active at once.
    EXPECT_NE(otherFields[2], fields[2]);
    EXPECT_NE(otherFields[4], fields[4]);
    EXPECT_NE(otherFields[6], fields[6]);
}

TEST_F(ServiceProtocolTest, PowerAndInstallationChangeTheState)
{
    logIn();
    activate();
    // The rows are one sequence, each starting from the state the row before left behind. An
    // installation ends after 20 seconds on the test clock, whatever the reply says: at 19 it
    // still blocks power requests, and one second later a reset works. A refused request leaves
    // the state unchanged, and installing on a server that is off leaves it running.
    const struct {
        int advanceSeconds;
        const char *request; // the account follows
        const char *reply;
        const char *state;
    } steps[] = {
        {0, "重启|start|", "重启|服务器已经是开机状态！", "未安装系统"},
        {0, "重装|5|", "重装|请选择要安装的系统！", "未安装系统"},
        {0, "重装|4|", "重装|系统安装中，大约需要10分钟，请稍候！", "正在安装 Windows 7 64位"},
        {19, "重启|turnoff|", "重启|系统安装中，请稍后再试！", "正在安装 Windows 7 64位"},
        {0, "重装|1|", "重装|系统正在安装中，请稍候！", "正在安装 Windows 7 64位"},
        {1, "重启|reset|", "重启|重启成功！", "运行中"},
        {0, "重启|turnoff|", "重启|关机成功！", "已关机"},
        {0, "重启|turnoff|", "重启|服务器已经是关机状态！", "已关机"},
        {0, "重启|reset|", "重启|服务器已关机，请先开机！", "已关机"},
        {0, "重启|start|", "重启|开机成功！", "运行中"},
        {0, "重启|hibernate|", "重启|未知的操作！", "运行中"},
        {0, "重启|turnoff|", "重启|关机成功！", "已关机"},
        {0, "重装|1|", "重装|系统安装中，大约需要10分钟，请稍候！", "正在安装 Windows XP 32位"},
        {20, "重启|start|", "重启|服务器已经是开机状态！", "运行中"},
    };
    for (const auto &step : steps) {
        advanceSeconds(step.advanceSeconds);
        EXPECT_EQ(ask(QString::fromUtf8(step.request) + account), QString::fromUtf8(step.reply)) << step.request;
        EXPECT_EQ(state(), QString::fromUtf8(step.state)) << step.request;
    }
}

TEST_F(ServiceProtocolTest, ScreenshotRepliesHaveThreeFieldsAndPublishAJpeg)
{
    const QString request = QStringLiteral("截图|") + account;
    logIn();
    EXPECT_EQ(ask(request), QStringLiteral("截图|0|未找到已开通的服务器"));
    EXPECT_TRUE(protocol.latestScreenshot().isEmpty());
    activate();

    // Uses EXPECT throughout because ASSERT cannot be used in a function that returns a value. The
    // reply is kept as bytes so that its fields can be counted before decoding.
    const auto expectFreshJpeg = [&](const char *situation) {
        const QByteArray reply = protocol.handle(toGbk(request), session);
        EXPECT_EQ(splitFields(reply).size(), 3) << situation;
        EXPECT_EQ(fromGbk(reply), QStringLiteral("截图|1|ok")) << situation;
        // Data that cannot be decoded gives a null image of size 0x0, so the size check covers
        // that case too.
        const QImage image = QImage::fromData(protocol.latestScreenshot(), "JPG");
        EXPECT_EQ(image.size(), QSize(800, 600)) << situation;
        return protocol.latestScreenshot();
    };
    const QByteArray noSystem = expectFreshJpeg("no system yet");
    ask(QStringLiteral("重装|3|") + account);
    // The clock has not moved since the previous picture, so the difference between the two comes
    // from the state alone.
    const QByteArray installing = expectFreshJpeg("installing");
    // Long enough for the installation to finish.
    advanceSeconds(20);
    const QByteArray desktop = expectFreshJpeg("running");
    EXPECT_NE(noSystem, installing);
    EXPECT_NE(installing, desktop);

    ask(QStringLiteral("重启|turnoff|") + account);
    EXPECT_EQ(ask(request), QStringLiteral("截图|0|服务器已关机，无法截图"));
}

TEST_F(ServiceProtocolTest, AccountRequestsAreAnsweredOnlyOnTheConnectionLoggedInToThatAccount)
{
    logIn();
    activate();
    const QString stranger = QStringLiteral("13900000002");
    protocol.accounts().addAccount(stranger, password);
    ServiceSession notLoggedIn;
    ServiceSession otherAccount;
    ask(QStringLiteral("登录|%1|%2").arg(stranger, password), otherAccount);
    // A session without a login and one logged in to another account get the same answers. Apart
    // from activation, these match the replies for an account that has no server, so they do not
    // reveal that one exists.
    for (ServiceSession *on : {&notLoggedIn, &otherAccount}) {
        EXPECT_EQ(ask(QStringLiteral("查询|") + account, *on), QStringLiteral("查询|未找到！"));
        EXPECT_EQ(ask(QStringLiteral("管理|") + account, *on), QStringLiteral("管理|未找到已开通的服务器！"));
        EXPECT_EQ(ask(QStringLiteral("重启|turnoff|") + account, *on), QStringLiteral("重启|未找到已开通的服务器！"));
        EXPECT_EQ(ask(QStringLiteral("截图|") + account, *on), QStringLiteral("截图|0|未找到已开通的服务器"));
        EXPECT_EQ(ask(QStringLiteral("开通|2|广东电信拨号VPS|") + account, *on), QStringLiteral("开通|请先登录！"));
    }
    // Asked on the owner's session, this shows that the turn-off requests from the other sessions
    // had no effect.
    EXPECT_EQ(state(), QStringLiteral("未安装系统"));
}

TEST(ServiceLogTest, PasswordsAndCredentialsAreMasked)
{
    // A password containing the separator is masked as one piece, so "sec|ret" leaves no tail in
    // the log. The mask is six asterisks whatever the length of the secret. Line breaks are
    // written out as \r\n, and in the management reply the address and state stay readable while
    // the last three fields are hidden.
    const struct {
        const char *message;
        const char *logged;
        QString (*form)(const QByteArray &);
    } cases[] = {
        {"登录|13900000001|secret1", "登录|13900000001|******", requestForLog},
        {"登录|13900000001|sec|ret", "登录|13900000001|******", requestForLog},
        {"注册|13900000001|123456|abc123|0123456789ABCDEF", "注册|13900000001|123456|******|0123456789ABCDEF",
         requestForLog},
        {"开通|\r\n1|广东电信拨号VPS|13900000001", "开通|\\r\\n1|广东电信拨号VPS|13900000001", requestForLog},
        {"管理|已找到！|127.0.0.1:33891|运行中|Ab3$xyzXYZ1234|05711234567|12345678",
         "管理|已找到！|127.0.0.1:33891|运行中|******|******|******", replyForLog},
        {"登录|登录成功！|13900000001", "登录|登录成功！|13900000001", replyForLog},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.form(gbkText(c.message)), QString::fromUtf8(c.logged)) << c.message;
}

TEST(CatalogueTest, FileReadsAsRowsOfFiveFieldsWithActivatableIds)
{
    const QByteArray file = catalogueFile(demoCatalogue());
    const QList<QByteArray> rows = splitPieces(file, "<br>");
    ASSERT_EQ(rows.size(), demoCatalogue().size());
    EXPECT_GE(rows.size(), 20);
    QSet<QString> ids;
    QSet<QString> regions;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows are divided by "<br>" followed by a line break, which splitting leaves at the front
        // of each row but the first. That is why the ID is trimmed below.
        EXPECT_EQ(rows[i].startsWith("\r\n"), i > 0) << i;
        const QList<QByteArray> fields = splitFields(rows[i]);
        ASSERT_EQ(fields.size(), 5) << i;
        const QString id = fromGbk(fields[0]).trimmed();
        const QString type = fromGbk(fields[1]);
        ids.insert(id);
        // The first two characters name the region, as 广东 in 广东电信拨号VPS.
        regions.insert(type.left(2));
        EXPECT_NE(findCatalogueEntry(demoCatalogue(), id, type), nullptr) << i;
    }
    // The set drops duplicates, so equal sizes mean that no ID occurs twice.
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_GE(regions.size(), 6);
}

} // namespace
