/*
 * Supplies the context's default ways to end the process and read the machine code, and sends
 * joined requests over its service connection.
 */
#include "app/AppContext.h"

#include "connection/Message.h"
#include "connection/ServiceConnection.h"
#include "identity/MachineCode.h"

#include <cstdio>
#include <cstdlib>

AppContext::AppContext(Settings settings)
    : settings(std::move(settings))
    , endProgram([](int code) {
        // std::_Exit runs no destructors or exit handlers and need not flush stdio, so buffered
        // output is written first.
        std::fflush(nullptr);
        std::_Exit(code);
    })
    , machineCode([] { return platformMachineCode(); })
{
}

bool AppContext::sendRequest(const QList<QByteArray> &fields)
{
    return serviceClient && sendAll(*serviceClient, joinMessage(fields));
}
