#include "servers/ServerListReplies.h"

#include "connection/ServiceReplies.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/Notice.h"
#include "shell/Pause.h"

#include <QPointer>

void handleQueryReply(AppContext &context, const QueryReply &reply)
{
    ServerListWindow *window = context.windows.serverList;
    if (!window)
        return;
    if (reply.found())
        window->showActivatedServer(reply.serverType, reply.activatedAt, reply.expiresAt);
    else
        window->showNoActivatedServer();
}

void handleActivateReply(AppContext &context, const ActivateReply &reply)
{
    showNotice(context, reply.text());
    const QPointer<ServerListWindow> window = context.windows.serverList;
    if (!window)
        return;
    window->showActivationAnswered();
    if (!reply.activated())
        return;
    if (sendQuery(context))
        window->showActivatedServerAwaited();
}

void handleManageReply(AppContext &context, const ManageReply &reply)
{
    const QPointer<ServerListWindow> window = context.windows.serverList;
    if (!reply.found()) {
        showNotice(context, reply.text());
        if (window)
            window->showManagementAnswered();
        return;
    }
    if (window)
        window->showManagementAnswered();
    context.state.serverDetails = {reply.remoteAddress, reply.serverState, reply.adminPassword, reply.broadbandAccount,
                                   reply.broadbandPassword};
    pauseWithEvents(10);
    if (window)
        window->openConsole();
}
