#include "account/LoginReplies.h"

#include "account/LoginWindow.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/BringForward.h"
#include "shell/Notice.h"

namespace {
// Opens ServerListWindow, not modal and without owner; its creation hides LoginWindow. One list
// window at a time: a further success brings the open one forward.
void openServerListWindow(AppContext &context)
{
    if (!bringForward(context.windows.serverList))
        showOpened(new ServerListWindow(context));
}
} // namespace

void handleLoginReply(AppContext &context, const ReplyFields &fields)
{
    if (fields.field(2) == gbkText("登录成功！")) {
        context.state.currentAccount = fields.field(3);
        openServerListWindow(context);
        return;
    }
    showNotice(context, fromGbk(fields.field(2)));
    if (LoginWindow *login = context.windows.login)
        login->showLoginReady();
}
