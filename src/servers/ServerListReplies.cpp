/*
 * Turns the service's answers to 查询, 开通 and 管理 into changes of the server list window, choosing
 * the branch by comparing field 2 as GBK bytes. A successful 开通 sends 查询 again, so the management
 * row is filled later, through handleQueryReply.
 */
#include "servers/ServerListReplies.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/Notice.h"
#include "shell/Pause.h"

#include <QPointer>

void handleQueryReply(AppContext &context, const ReplyFields &fields)
{
    ServerListWindow *window = context.windows.serverList;
    if (!window)
        return;
    if (fields.field(2) == gbkText("已找到！"))
        window->showActivatedServer(fromGbk(fields.field(3)), fromGbk(fields.field(4)), fromGbk(fields.field(5)));
    else
        window->showNoActivatedServer();
}

void handleActivateReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    QPointer<ServerListWindow> window = context.windows.serverList;
    if (!window)
        return;
    // Comes before the result is looked at, so a refused activation frees the list too.
    window->showActivationAnswered();
    if (fields.field(2) != gbkText("开通成功，请在管理中心安装您需要的系统！"))
        return;
    if (sendQuery(context))
        window->showActivatedServerAwaited();
    else
        showNotice(context, QStringLiteral("管理中心获取失败，请确认网络是否畅通并重启本软件！"));
}

void handleManageReply(AppContext &context, const ReplyFields &fields)
{
    // Held as a QPointer because the window can be destroyed while the notice is shown or the
    // pause lets events run; it is tested again after each.
    QPointer<ServerListWindow> window = context.windows.serverList;
    if (fields.field(2) != gbkText("已找到！")) {
        showNotice(context, fromGbk(fields.field(2)));
        if (window)
            window->showManagementAnswered();
        return;
    }
    if (window)
        window->showManagementAnswered();
    // Must be stored before openConsole, because the console fills its labels from here.
    context.state.serverDetails = {fields.field(3), fields.field(4), fields.field(5), fields.field(6), fields.field(7)};
    pauseWithEvents(10);
    if (window)
        window->openConsole();
}
