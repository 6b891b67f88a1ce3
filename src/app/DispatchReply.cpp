/*
 * Turns a received chunk into a call of the handler for its verb. The chunk is cut into fields,
 * the first field is looked up in the route table, and the matching readAndHandle instance reads
 * the fields as that verb's reply type before it calls the handler. A verb that equals no entry is
 * dropped silently.
 */
#include "app/DispatchReply.h"

#include "account/RecoverReplies.h"
#include "account/RegisterReplies.h"
#include "app/ServerListHandOff.h"
#include "app/ServiceMessages.h"
#include "connection/ServiceReplies.h"
#include "servers/ConsoleReplies.h"
#include "servers/ServerListReplies.h"

#include "connection/Gbk.h"

namespace {
using ReplyHandler = void (*)(AppContext &, const ReplyFields &);

// Reads the fields as the verb's reply and hands it to the verb's handler.
template<typename Reply, void (*handle)(AppContext &, const Reply &)>
void readAndHandle(AppContext &context, const ReplyFields &fields)
{
    handle(context, Reply::read(fields));
}

// The reply types differ between verbs; readAndHandle hides them behind one function type, so that
// a single table can hold all routes.
struct Route {
    const char *verb; // UTF-8 here, compared as GBK
    ReplyHandler handler;
};

// Compared in this order; the first equal verb is handled.
constexpr Route routes[] = {
    {"验证码", readAndHandle<SmsCodeReply, handleSmsCodeReply>},
    {"注册", readAndHandle<RegisterReply, handleRegisterReply>},
    {"登录", readAndHandle<LoginReply, handleLoginReply>},
    {"开通", readAndHandle<ActivateReply, handleActivateReply>},
    {"查询", readAndHandle<QueryReply, handleQueryReply>},
    {"管理", readAndHandle<ManageReply, handleManageReply>},
    {"重装", readAndHandle<StatusReply, handleReinstallReply>},
    {"重启", readAndHandle<StatusReply, handlePowerReply>},
    {"找回密码短信", readAndHandle<SmsCodeReply, handleRecoverSmsReply>},
    {"消息", readAndHandle<ServiceNotice, handleServiceNotice>},
    {"版本", readAndHandle<VersionMessage, handleVersionMessage>},
    {"截图", readAndHandle<ScreenshotReply, handleScreenshotReply>},
};
} // namespace

void dispatchReply(AppContext &context, const QByteArray &chunk)
{
    const ReplyFields fields = ReplyFields::fromChunk(chunk);
    // A chunk that is empty or starts with a zero byte yields no fields.
    if (fields.count() == 0)
        return;
    const QByteArray verb = fields.verb();
    for (const Route &route : routes) {
        // The whole field must be equal, byte for byte, in GBK.
        if (verb == gbkText(route.verb)) {
            route.handler(context, fields);
            return;
        }
    }
}
