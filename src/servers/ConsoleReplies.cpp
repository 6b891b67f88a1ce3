#include "servers/ConsoleReplies.h"

#include "app/AppContext.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "connection/webFetch.h"
#include "servers/ScreenshotImage.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Notice.h"

#include <QPixmap>

namespace {
void showScreenshot(AppContext &context, QLabel &box)
{
    const QByteArray bytes = webFetch(context.settings.serviceWebBase.toUtf8() + "/static/images/sszt.jpg",
                                      WebFetchOptions{.timeoutSeconds = 3});
    const QImage image = decodeScreenshot(bytes);
    if (image.isNull())
        box.clear();
    else
        box.setPixmap(QPixmap::fromImage(image));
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
        showScreenshot(context, *console->图片框_实时截图);
    } else {
        console->图片框_实时截图->hide();
        console->透明标签_实时截图->setText(fromGbk(fields.field(3)));
        console->透明标签_实时截图->show();
    }
    console->超级按钮_刷新->setEnabled(true);
}
