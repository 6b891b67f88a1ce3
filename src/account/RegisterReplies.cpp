#include "account/RegisterReplies.h"

#include "account/RegisterWindow.h"
#include "connection/ServiceReplies.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

using SendCodeState = RegisterWindow::SendCodeState;

void handleSmsCodeReply(AppContext &context, const SmsCodeReply &reply)
{
    showNotice(context, reply.text());
    if (RegisterWindow *window = context.windows.registration)
        window->showSendCodeState(reply.sent() ? SendCodeState::Sent : SendCodeState::Ready);
}

void handleRegisterReply(AppContext &context, const RegisterReply &reply)
{
    showNotice(context, reply.text());
    RegisterWindow *window = context.windows.registration;
    if (!window)
        return;
    window->showRegisterWaiting(false);
    // A refused registration may need a new code.
    if (!reply.registered())
        window->showSendCodeState(SendCodeState::Ready);
}
