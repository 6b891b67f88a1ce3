#include "account/LoginReplies.h"

#include "account/LoginWindow.h"
#include "connection/ServiceReplies.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

bool takeLoginReply(AppContext &context, const LoginReply &reply)
{
    if (reply.loggedIn()) {
        context.state.currentAccount = reply.account;
        return true;
    }
    showNotice(context, reply.text());
    if (LoginWindow *login = context.windows.login)
        login->showLoginReady();
    return false;
}
