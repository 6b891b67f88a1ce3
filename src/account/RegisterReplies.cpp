/*
 * Shows the service's text for both registration replies, then updates the window if it is still
 * registered in the context. Success is recognised by an exact GBK text.
 */
#include "account/RegisterReplies.h"

#include "account/RegisterWindow.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

using SendCodeState = RegisterWindow::SendCodeState;

void handleSmsCodeReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    if (RegisterWindow *window = context.windows.registration) {
        // Sent leaves the button disabled, while a refusal makes it Ready for another attempt.
        window->showSendCodeState(fields.field(2) == gbkText("验证码发送成功！") ? SendCodeState::Sent
                                                                                 : SendCodeState::Ready);
    }
}

void handleRegisterReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    RegisterWindow *window = context.windows.registration;
    if (!window)
        return;
    // Ends the waiting state on success and refusal alike.
    window->showRegisterWaiting(false);
    // A refused registration may need a new code.
    if (fields.field(2) != gbkText("注册成功！"))
        window->showSendCodeState(SendCodeState::Ready);
}
