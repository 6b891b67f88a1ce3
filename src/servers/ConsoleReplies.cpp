#include "servers/ConsoleReplies.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "connection/webFetch.h"
#include "context/AppContext.h"
#include "servers/AwaitedPicture.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Notice.h"

#include <QPointer>

namespace {
// Fetches the screenshot and shows it once decoded; only then is 刷新 enabled again.
void showScreenshot(AppContext &context, ServerConsoleWindow &console)
{
    const QByteArray address = context.settings.serviceWebBase.toUtf8() + "/static/images/sszt.jpg";
    const QPointer<ServerConsoleWindow> open(&console);
    const QByteArray bytes =
        context.runBlocking([address] { return webFetch(address, WebFetchOptions{.timeoutSeconds = 3}); });
    if (!open)
        return;
    QPushButton *refresh = console.超级按钮_刷新;
    showWhenReady(*console.图片框_实时截图, context.screenshotDecoder.decode(bytes), context.screenshotDecodeBudget,
                  [refresh] { refresh->setEnabled(true); });
}
} // namespace

void handleReinstallReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    if (ServerConsoleWindow *console = context.windows.console) {
        console->超级按钮_系统安装->setText(QStringLiteral("安装"));
        console->超级按钮_系统安装->setEnabled(true);
    }
}

void handlePowerReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    if (ServerConsoleWindow *console = context.windows.console)
        console->超级按钮_开关机->setEnabled(true);
}

void handleScreenshotReply(AppContext &context, const ReplyFields &fields)
{
    // A picture still being decoded for an earlier reply is not shown any more.
    if (ServerConsoleWindow *console = context.windows.console)
        stopAwaitingPicture(*console->图片框_实时截图);
    if (fields.count() != 3) {
        showNotice(context, fromGbk(fields.field(2)));
        if (ServerConsoleWindow *console = context.windows.console) {
            console->透明标签_实时截图->hide();
            console->超级按钮_刷新->setEnabled(true);
        }
        return;
    }
    ServerConsoleWindow *console = context.windows.console;
    if (!console)
        return;
    if (fields.field(2) == "1") {
        console->图片框_实时截图->show();
        console->透明标签_实时截图->hide();
        showScreenshot(context, *console);
        return;
    }
    console->图片框_实时截图->hide();
    console->透明标签_实时截图->setText(fromGbk(fields.field(3)));
    console->透明标签_实时截图->show();
    console->超级按钮_刷新->setEnabled(true);
}
