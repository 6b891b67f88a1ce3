#include "connection/ServiceReplies.h"

#include "connection/Gbk.h"

namespace {
// The service's success texts, UTF-8 here, compared as GBK.
constexpr const char *codeSentText = "验证码发送成功！";
constexpr const char *registeredText = "注册成功！";
constexpr const char *loggedInText = "登录成功！";
constexpr const char *activatedText = "开通成功，请在管理中心安装您需要的系统！";
constexpr const char *foundText = "已找到！";

template<typename Reply> Reply withStatus(const ReplyFields &fields)
{
    Reply reply;
    reply.status = fields.field(2);
    return reply;
}
} // namespace

StatusReply StatusReply::read(const ReplyFields &fields)
{
    return withStatus<StatusReply>(fields);
}

QString StatusReply::text() const
{
    return fromGbk(status);
}

SmsCodeReply SmsCodeReply::read(const ReplyFields &fields)
{
    return withStatus<SmsCodeReply>(fields);
}

bool SmsCodeReply::sent() const
{
    return status == gbkText(codeSentText);
}

RegisterReply RegisterReply::read(const ReplyFields &fields)
{
    return withStatus<RegisterReply>(fields);
}

bool RegisterReply::registered() const
{
    return status == gbkText(registeredText);
}

LoginReply LoginReply::read(const ReplyFields &fields)
{
    auto reply = withStatus<LoginReply>(fields);
    if (reply.loggedIn())
        reply.account = fields.field(3);
    return reply;
}

bool LoginReply::loggedIn() const
{
    return status == gbkText(loggedInText);
}

ActivateReply ActivateReply::read(const ReplyFields &fields)
{
    return withStatus<ActivateReply>(fields);
}

bool ActivateReply::activated() const
{
    return status == gbkText(activatedText);
}

QueryReply QueryReply::read(const ReplyFields &fields)
{
    auto reply = withStatus<QueryReply>(fields);
    if (reply.found()) {
        reply.serverType = fromGbk(fields.field(3));
        reply.activatedAt = fromGbk(fields.field(4));
        reply.expiresAt = fromGbk(fields.field(5));
    }
    return reply;
}

bool QueryReply::found() const
{
    return status == gbkText(foundText);
}

ManageReply ManageReply::read(const ReplyFields &fields)
{
    auto reply = withStatus<ManageReply>(fields);
    if (reply.found()) {
        reply.remoteAddress = fields.field(3);
        reply.serverState = fields.field(4);
        reply.adminPassword = fields.field(5);
        reply.broadbandAccount = fields.field(6);
        reply.broadbandPassword = fields.field(7);
    }
    return reply;
}

bool ManageReply::found() const
{
    return status == gbkText(foundText);
}

ScreenshotReply ScreenshotReply::read(const ReplyFields &fields)
{
    if (fields.count() != 3)
        return {.outcome = Outcome::Refused, .text = fromGbk(fields.field(2))};
    if (fields.field(2) == "1")
        return {.outcome = Outcome::Ready, .text = {}};
    return {.outcome = Outcome::NoPicture, .text = fromGbk(fields.field(3))};
}

ServiceNotice ServiceNotice::read(const ReplyFields &fields)
{
    return {.text = fromGbk(fields.field(2)), .endsProgram = fields.field(3) == "1"};
}

VersionMessage VersionMessage::read(const ReplyFields &fields)
{
    return {.version = leadingInteger(fields.field(2)), .downloadPlace = fromGbk(fields.field(3))};
}
