/*
 * Decides a login from the reply's field 2 by comparing its GBK bytes with the one success text; a
 * different or empty text counts as a refusal.
 */
#include "account/LoginReplies.h"

#include "account/LoginWindow.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

bool takeLoginReply(AppContext &context, const ReplyFields &fields)
{
    if (fields.field(2) == gbkText("登录成功！")) {
        context.state.currentAccount = fields.field(3);
        return true;
    }
    showNotice(context, fromGbk(fields.field(2)));
    if (LoginWindow *login = context.windows.login)
        login->showLoginReady();
    return false;
}
