#include "account/RegisterReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Notice.h"

void handleSmsCodeReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}

void handleRegisterReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}
