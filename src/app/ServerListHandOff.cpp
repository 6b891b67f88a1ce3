/*
 * Moves the user from the login window to the server list once takeLoginReply returns true.
 */
#include "app/ServerListHandOff.h"

#include "account/LoginReplies.h"
#include "account/LoginWindow.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/BringForward.h"

void handleLoginReply(AppContext &context, const LoginReply &reply)
{
    if (takeLoginReply(context, reply))
        openServerListWindow(context);
}

ServerListWindow *openServerListWindow(AppContext &context)
{
    if (bringForward(context.windows.serverList))
        return context.windows.serverList;
    auto *list = new ServerListWindow(context);
    if (LoginWindow *login = context.windows.login) {
        // Moves the user from the login window to the server list once takeLoginReply returns
        // true.
        login->hide();
        // With login as the receiver, Qt drops this connection by itself should login be destroyed
        // before the list.
        QObject::connect(list, &QObject::destroyed, login, &QObject::deleteLater);
    }
    showOpened(list);
    return list;
}
