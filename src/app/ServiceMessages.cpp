/*
 * Answers the service messages that can end the program: the notice is shown first, and only then
 * is endProgram called.
 */
#include "app/ServiceMessages.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

void handleServiceNotice(AppContext &context, const ReplyFields &fields)
{
    showNotice(context, fromGbk(fields.field(2)));
    if (fields.field(3) == "1")
        context.endProgram(0);
}

void handleVersionMessage(AppContext &context, const ReplyFields &fields)
{
    // A missing or non-numeric field reads as 0, which differs from the programVersion of 5 set at
    // start-up.
    if (leadingInteger(fields.field(2)) == context.state.programVersion)
        return;
    const QString text = QStringLiteral("当前版本：%1.00 请到%2下载最新版本！")
                             .arg(context.state.programVersion)
                             .arg(fromGbk(fields.field(3)));
    showNotice(context, text);
    context.endProgram(0);
}
