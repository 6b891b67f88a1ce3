#include "connection/ServiceReplies.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The GBK bytes of the success texts, written out by hand.
const QByteArray codeSent("\xD1\xE9\xD6\xA4\xC2\xEB\xB7\xA2\xCB\xCD\xB3\xC9\xB9\xA6\xA3\xA1"); // 验证码发送成功！
const QByteArray registered("\xD7\xA2\xB2\xE1\xB3\xC9\xB9\xA6\xA3\xA1");                       // 注册成功！
const QByteArray loggedIn("\xB5\xC7\xC2\xBC\xB3\xC9\xB9\xA6\xA3\xA1");                         // 登录成功！
// 开通成功，请在管理中心安装您需要的系统！
const QByteArray
    activated("\xBF\xAA\xCD\xA8\xB3\xC9\xB9\xA6\xA3\xAC\xC7\xEB\xD4\xDA\xB9\xDC\xC0\xED\xD6\xD0\xD0\xC4\xB0\xB2"
              "\xD7\xB0\xC4\xFA\xD0\xE8\xD2\xAA\xB5\xC4\xCF\xB5\xCD\xB3\xA3\xA1");
const QByteArray found("\xD2\xD1\xD5\xD2\xB5\xBD\xA3\xA1"); // 已找到！
const QByteArray other("\xCE\xB4\xD5\xD2\xB5\xBD\xA3\xA1"); // 未找到！

ReplyFields reply(const QByteArray &bytes)
{
    return ReplyFields::fromChunk(bytes);
}

TEST(ServiceReplies, SuccessTextsAreMatchedExactly)
{
    const struct {
        const char *verb;
        QByteArray success;
        bool (*succeeds)(const ReplyFields &);
    } verbs[] = {
        {"验证码", codeSent, [](const ReplyFields &f) { return SmsCodeReply::read(f).sent(); }},
        {"注册", registered, [](const ReplyFields &f) { return RegisterReply::read(f).registered(); }},
        {"登录", loggedIn, [](const ReplyFields &f) { return LoginReply::read(f).loggedIn(); }},
        {"开通", activated, [](const ReplyFields &f) { return ActivateReply::read(f).activated(); }},
        {"查询", found, [](const ReplyFields &f) { return QueryReply::read(f).found(); }},
        {"管理", found, [](const ReplyFields &f) { return ManageReply::read(f).found(); }},
    };
    for (const auto &v : verbs) {
        EXPECT_TRUE(v.succeeds(reply("v|" + v.success + "|x"))) << v.verb;
        for (const QByteArray &near : {v.success + " ", v.success.chopped(2), other, QByteArray()})
            EXPECT_FALSE(v.succeeds(reply("v|" + near))) << v.verb << " " << near.toHex().constData();
        EXPECT_FALSE(v.succeeds(reply("v"))) << v.verb;
    }
}

TEST(ServiceReplies, FieldsAreReadByNameOnlyOnSuccess)
{
    const LoginReply login = LoginReply::read(reply("v|" + loggedIn + "|13800138000"));
    EXPECT_EQ(login.account, "13800138000");
    EXPECT_EQ(LoginReply::read(reply("v|" + other + "|13800138000")).account, QByteArray());
    EXPECT_EQ(LoginReply::read(reply("v|" + loggedIn)).account, QByteArray());

    const QueryReply query = QueryReply::read(reply("v|" + found + "|\xC4\xE3|2026-12-16 15:04|2026-12-16 15:24"));
    EXPECT_EQ(query.serverType, QStringLiteral("你"));
    EXPECT_EQ(query.activatedAt, QStringLiteral("2026-12-16 15:04"));
    EXPECT_EQ(query.expiresAt, QStringLiteral("2026-12-16 15:24"));
    EXPECT_EQ(QueryReply::read(reply("v|" + other + "|a|b|c")).serverType, QString());

    const ManageReply manage = ManageReply::read(reply("v|" + found + "|1.2.3.4:5|on|pw|ba|bp|extra"));
    EXPECT_EQ(manage.remoteAddress, "1.2.3.4:5");
    EXPECT_EQ(manage.serverState, "on");
    EXPECT_EQ(manage.adminPassword, "pw");
    EXPECT_EQ(manage.broadbandAccount, "ba");
    EXPECT_EQ(manage.broadbandPassword, "bp");
    EXPECT_EQ(ManageReply::read(reply("v|" + found + "|a|b")).adminPassword, QByteArray());
    EXPECT_EQ(ManageReply::read(reply("v|" + other + "|a|b|c|d|e")).remoteAddress, QByteArray());

    EXPECT_EQ(StatusReply::read(reply("v|" + other)).text(), QStringLiteral("未找到！"));
    EXPECT_EQ(StatusReply::read(reply("v")).text(), QString());
}

TEST(ServiceReplies, ScreenshotOutcomeFollowsTheShape)
{
    using Outcome = ScreenshotReply::Outcome;
    const struct {
        QByteArray chunk;
        Outcome outcome;
        QString text;
    } cases[] = {
        {"v|1|ok", Outcome::Ready, {}},
        {"v|0|\xC4\xE3", Outcome::NoPicture, QStringLiteral("你")},
        {"v|1|", Outcome::Refused, QStringLiteral("1")}, // the empty third field is dropped
        {"v|1|a|b", Outcome::Refused, QStringLiteral("1")},
        {"v", Outcome::Refused, {}},
    };
    for (const auto &c : cases) {
        const ScreenshotReply read = ScreenshotReply::read(reply(c.chunk));
        EXPECT_EQ(read.outcome, c.outcome) << c.chunk.constData();
        EXPECT_EQ(read.text, c.text) << c.chunk.constData();
    }
}

TEST(ServiceReplies, NoticeAndVersionMessages)
{
    const struct {
        QByteArray chunk;
        QString text;
        bool ends;
    } notices[] = {
        {"v|\xC4\xE3|1", QStringLiteral("你"), true},
        {"v|a|0", QStringLiteral("a"), false},
        {"v|a|1 ", QStringLiteral("a"), false},
        {"v|a", QStringLiteral("a"), false},
    };
    for (const auto &c : notices) {
        const ServiceNotice notice = ServiceNotice::read(reply(c.chunk));
        EXPECT_EQ(notice.text, c.text) << c.chunk.constData();
        EXPECT_EQ(notice.endsProgram, c.ends) << c.chunk.constData();
    }
    const VersionMessage version = VersionMessage::read(reply("v|6abc|\xC4\xE3"));
    EXPECT_EQ(version.version, 6);
    EXPECT_EQ(version.downloadPlace, QStringLiteral("你"));
    EXPECT_EQ(VersionMessage::read(reply("v|x5")).version, 0);
}

} // namespace
