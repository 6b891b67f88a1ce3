#include "account/RecoverReplies.h"

#include "account/RecoverWindow.h"
#include "connection/ServiceReplies.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

void handleRecoverSmsReply(AppContext &context, const SmsCodeReply &reply)
{
    showNotice(context, reply.text());
    if (RecoverWindow *window = context.windows.recovery)
        window->showCodeSent(reply.sent());
}
