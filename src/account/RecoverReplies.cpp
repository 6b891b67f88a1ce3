/*
 * Shows the service's text first, then passes on whether it equals the exact success text; without
 * a recovery window only the notice appears.
 */
#include "account/RecoverReplies.h"

#include "account/RecoverWindow.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

void handleRecoverSmsReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    if (RecoverWindow *window = context.windows.recovery)
        window->showCodeSent(fields.field(2) == gbkText("验证码发送成功！"));
}
