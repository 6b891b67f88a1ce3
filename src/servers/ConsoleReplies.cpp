#include "servers/ConsoleReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Notice.h"

void handleReinstallReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}

void handlePowerReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}

void handleScreenshotReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}
