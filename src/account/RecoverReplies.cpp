#include "account/RecoverReplies.h"

#include "account/RecoverWindow.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

void handleRecoverSmsReply(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    RecoverWindow *window = context.windows.recovery;
    if (!window)
        return;
    if (fields.field(2) == gbkText("验证码发送成功！")) {
        window->超级按钮_发送验证码->setText(QStringLiteral("已发送"));
    } else {
        window->超级按钮_发送验证码->setText(QStringLiteral("发送验证码"));
        window->超级按钮_发送验证码->setEnabled(true);
    }
}
