#include "servers/ServerListReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Notice.h"

void handleQueryReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}

void handleActivateReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}

void handleManageReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}
