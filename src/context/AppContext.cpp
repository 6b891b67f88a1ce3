#include "context/AppContext.h"

#include "connection/OffThread.h"
#include "connection/ServiceConnection.h"
#include "identity/MachineCode.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

AppContext::AppContext(Settings settings)
    : settings(std::move(settings))
    , endProgram([this](int code) {
        runEndTasks();
        // _Exit runs no destructors and need not flush streams, so the end tasks and the flush
        // have to come first.
        std::fflush(nullptr);
        std::_Exit(code);
    })
    , machineCode([] { return platformMachineCode(); })
{
}

AppContext::~AppContext()
{
    runEndTasks();
}

void AppContext::atProgramEnd(const QString &name, std::function<void()> task)
{
    endTasks_[name] = std::move(task);
}

void AppContext::runEndTaskNow(const QString &name)
{
    auto node = endTasks_.extract(name);
    if (!node.empty())
        node.mapped()();
}

void AppContext::runEndTasks()
{
    // The map is emptied before the first task runs, so a repeated or nested call does not run a
    // task twice. Tasks run in the order of their names.
    const auto tasks = std::exchange(endTasks_, {});
    for (const auto &[name, task] : tasks)
        task();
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

bool AppContext::sendRequest(const QByteArray &request)
{
    return serviceClient && sendAll(*serviceClient, request);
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
