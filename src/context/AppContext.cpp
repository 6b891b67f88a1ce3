#include "context/AppContext.h"

#include "connection/Message.h"
#include "connection/OffThread.h"
#include "connection/ServiceConnection.h"
#include "identity/MachineCode.h"

#include <cstdio>
#include <cstdlib>

AppContext::AppContext(Settings settings)
    : settings(std::move(settings))
    , endProgram([](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    })
    , machineCode([] { return platformMachineCode(); })
{
}

QByteArray AppContext::runBlocking(const std::function<QByteArray()> &call)
{
    const ReplyGate::Hold hold(replyGate);
    return runOffThread(call);
}

bool AppContext::connectServiceClient(const QString &host)
{
    const ReplyGate::Hold hold(replyGate);
    return serviceClient && connectService(*serviceClient, host);
}

bool AppContext::sendRequest(const QList<QByteArray> &fields)
{
    return serviceClient && sendAll(*serviceClient, joinMessage(fields));
}

void AppContext::keepNoticeTexts(const QString &title, const QString &text)
{
    state.noticeTitle = title;
    state.noticeText = text;
}

bool AppContext::answerNoticeNow(const QString &title, const QString &text)
{
    if (!answerNoticeAtOnce)
        return false;
    answerNoticeAtOnce(title, text);
    return true;
}
