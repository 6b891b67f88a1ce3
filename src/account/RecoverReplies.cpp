#include "account/RecoverReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Notice.h"

void handleRecoverSmsReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
}
