#include "servers/ServerListReplies.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "servers/ServerListWindow.h"
#include "shell/Controls.h"
#include "shell/Notice.h"
#include "shell/Pause.h"

#include <QPointer>

void handleQueryReply(AppContext &context, const ReplyFields &fields)
{
    ServerListWindow *window = context.windows.serverList;
    if (!window)
        return;
    if (fields.field(2) == gbkText("已找到！")) {
        window->uncoverManagementRow();
        window->透明标签_服务器类型->setText(fromGbk(fields.field(3)));
        window->透明标签_开通时间->setText(fromGbk(fields.field(4)));
        window->透明标签_到期时间->setText(fromGbk(fields.field(5)));
    } else {
        window->透明标签_管理中心->setText(
            QStringLiteral("请选择您要的拨号服务器，选中后右键开通，如果您已经开通了但没有显示，请重启本软件！"));
    }
    window->超级按钮_查找->setEnabled(true);
}

void handleActivateReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    QPointer<ServerListWindow> window = context.windows.serverList;
    if (!window)
        return;
    window->超级列表框1->setEnabled(true);
    if (fields.field(2) != gbkText("开通成功，请在管理中心安装您需要的系统！"))
        return;
    if (sendQuery(context))
        window->透明标签_管理中心->setText(
            QStringLiteral("正在获取已开通的服务器信息，如果长时间未返回，请重启本软件！"));
    else
        showNotice(context, QStringLiteral("管理中心获取失败，请确认网络是否畅通并重启本软件！"));
}

void handleManageReply(AppContext &context, const ReplyFields &fields)
{
    QPointer<ServerListWindow> window = context.windows.serverList;
    if (fields.field(2) != gbkText("已找到！")) {
        showNotice(context, fromGbk(fields.field(2)));
        if (window)
            window->透明标签_操作->setEnabled(true);
        return;
    }
    if (window)
        window->透明标签_操作->setEnabled(true);
    context.state.serverDetails = {fields.field(3), fields.field(4), fields.field(5), fields.field(6), fields.field(7)};
    pauseWithEvents(10);
    if (window)
        window->openConsole();
}
