#include "account/LoginReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Notice.h"

void handleLoginReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}
