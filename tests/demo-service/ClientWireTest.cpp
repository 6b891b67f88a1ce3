/*
 * Runs the client's request builders and reply readers against the demo service in one process,
 * with no socket between them. A request's bytes go straight to the service with a shared session,
 * and the answer is wrapped in ReplyFields for the matching reader. The steps form one story, from
 * registration and login through activation to management, and later steps need the state left by
 * earlier ones.
 */
#include "ServiceProtocol.h"

#include "connection/Gbk.h"
#include "connection/ServiceReplies.h"
#include "connection/ServiceRequests.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

ReplyFields reply(const QByteArray &bytes)
{
    return ReplyFields::fromChunk(bytes);
}

// The client's requests as the demo service reads them, and its replies as the client reads them.
TEST(ClientWire, RoundTripThroughTheDemoService)
{
    QList<QString> codes;
    // The callback stands in for the SMS, so the registration below can use the code the service
    // really issued. It holds a reference to the list, which is therefore declared first.
    ServiceProtocol service(DemoRules{}, QStringLiteral("127.0.0.1"),
                            [&codes](const QString &, const QString &code) { codes.append(code); });
    // Login is remembered here, so the account requests after it must use the same session.
    ServiceSession session;
    const auto ask = [&service, &session](const QByteArray &request) {
        return reply(service.handle(request, session));
    };
    const QString phone = QStringLiteral("13900000002");
    const QByteArray machineCode("0123456789ABCDEF");

    ASSERT_TRUE(SmsCodeReply::read(ask(smsCodeRequest(machineCode, phone))).sent());
    ASSERT_EQ(codes.size(), 1);
    ASSERT_TRUE(
        RegisterReply::read(ask(registerRequest(phone, codes[0], QStringLiteral("abc123"), machineCode))).registered());
    const LoginReply login = LoginReply::read(ask(loginRequest(phone, QStringLiteral("abc123"))));
    ASSERT_TRUE(login.loggedIn());
    EXPECT_EQ(login.account, toGbk(phone));
    // Nothing is activated yet, so the later found() can only come from the activation.
    EXPECT_FALSE(QueryReply::read(ask(queryRequest(login.account))).found());

    const QByteArray type = gbkText("广东电信拨号VPS");
    ASSERT_TRUE(ActivateReply::read(ask(activateRequest("1", type, login.account))).activated());
    const QueryReply query = QueryReply::read(ask(queryRequest(login.account)));
    ASSERT_TRUE(query.found());
    // The type was sent as GBK bytes, while the reader returns it decoded.
    EXPECT_EQ(query.serverType, fromGbk(type));
    EXPECT_FALSE(query.expiresAt.isEmpty());
    const ManageReply manage = ManageReply::read(ask(manageRequest(login.account)));
    ASSERT_TRUE(manage.found());
    EXPECT_TRUE(manage.remoteAddress.startsWith("127.0.0.1:"));
    EXPECT_FALSE(manage.adminPassword.isEmpty());

    const ScreenshotReply shot = ScreenshotReply::read(ask(screenshotRequest(login.account)));
    EXPECT_EQ(shot.outcome, ScreenshotReply::Outcome::Ready);
    // The order of power steps matters: with the server off there is no picture, and a reset would
    // be refused until it is started again.
    EXPECT_EQ(StatusReply::read(ask(powerRequest(PowerAction::TurnOff, login.account))).text(),
              QStringLiteral("关机成功！"));
    EXPECT_EQ(ScreenshotReply::read(ask(screenshotRequest(login.account))).outcome,
              ScreenshotReply::Outcome::NoPicture);
    EXPECT_EQ(StatusReply::read(ask(powerRequest(PowerAction::Start, login.account))).text(),
              QStringLiteral("开机成功！"));
    EXPECT_EQ(StatusReply::read(ask(powerRequest(PowerAction::Reset, login.account))).text(),
              QStringLiteral("重启成功！"));
    // Comes last because power requests are refused while a system is being installed.
    EXPECT_EQ(StatusReply::read(ask(reinstallRequest(WindowsSystem::Seven64, login.account))).text(),
              QStringLiteral("系统安装中，大约需要10分钟，请稍候！"));
}

} // namespace
