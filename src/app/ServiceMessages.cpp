/*
 * Shows the service's notices and version messages, and ends the program after those that call for
 * it.
 */
#include "app/ServiceMessages.h"

#include "connection/ServiceReplies.h"
#include "context/AppContext.h"
#include "shell/Notice.h"

void handleServiceNotice(AppContext &context, const ServiceNotice &notice)
{
    showNotice(context, notice.text);
    if (notice.endsProgram)
        context.endProgram(0);
}

void handleVersionMessage(AppContext &context, const VersionMessage &message)
{
    if (message.version == context.state.programVersion)
        return;
    // The first arg fills %1 and the second %2: version 12 reads as 12.00.
    const QString text = QStringLiteral("当前版本：%1.00 请到%2下载最新版本！")
                             .arg(context.state.programVersion)
                             .arg(message.downloadPlace);
    showNotice(context, text);
    context.endProgram(0);
}
