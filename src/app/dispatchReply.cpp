/*
 * Routes a received chunk to the handler for its verb. The chunk is split into fields, field 1 is
 * compared with the table's verbs, and the matching handler gets the whole field list, verb
 * included.
 */
#include "app/dispatchReply.h"

#include "account/RecoverReplies.h"
#include "account/RegisterReplies.h"
#include "app/ServerListHandOff.h"
#include "app/ServiceMessages.h"
#include "connection/Message.h"
#include "servers/ConsoleReplies.h"
#include "servers/ServerListReplies.h"

#include "connection/Gbk.h"

namespace {
using ReplyHandler = void (*)(AppContext &, const ReplyFields &);

struct Route {
    const char *verb; // UTF-8 here, compared as GBK
    ReplyHandler handler;
};

// Compared in this order; the first equal verb is handled.
constexpr Route routes[] = {
    {"验证码", handleSmsCodeReply}, {"注册", handleRegisterReply},  {"登录", handleLoginReply},
    {"开通", handleActivateReply},  {"查询", handleQueryReply},     {"管理", handleManageReply},
    {"重装", handleReinstallReply}, {"重启", handlePowerReply},     {"找回密码短信", handleRecoverSmsReply},
    {"消息", handleServiceNotice},  {"版本", handleVersionMessage}, {"截图", handleScreenshotReply},
};
} // namespace

void dispatchReply(AppContext &context, const QByteArray &chunk)
{
    const ReplyFields fields = ReplyFields::fromChunk(chunk);
    // An empty chunk, or one that starts with a zero byte, has no fields and is dropped.
    if (fields.count() == 0)
        return;
    const QByteArray verb = fields.field(1);
    for (const Route &route : routes) {
        // Both sides are GBK bytes, so the match is exact: a longer verb such as 找回密码短信 is not
        // caught by a shorter one. A verb that matches no route is ignored without a notice.
        if (verb == gbkText(route.verb)) {
            route.handler(context, fields);
            return;
        }
    }
}
