#pragma once

#include "context/AppContext.h"
#include "support/FakeService.h"
#include "support/FakeWebSite.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

// GBK bytes of a UTF-8 text.
QByteArray gbk(const char *utf8);
// Runs the deferred deletions of closed windows.
void runDeferredDeletes();

// The fake service and web site, a notice answerer, and a context whose serviceClient is
// connected to the fake service with its replies going through the real routing.
class ServersTest : public ::testing::Test {
protected:
    ServersTest();
    void SetUp() override;
    void TearDown() override;

    // Sends a reply (UTF-8 text, sent as GBK) and waits until the client has read it.
    void reply(const char *utf8);
    // Waits until the service has received the request (UTF-8 text) and takes it.
    ::testing::AssertionResult received(const char *utf8);
    // Waits briefly and tells whether the service received nothing.
    bool receivedNothing();
    // Makes every later send fail; replies still arrive.
    void breakSending() { context.serviceClient = &unconnected; }

    FakeWebSite site{testHost()};
    FakeService service{testHost()};
    NoticeAnswerer notices;
    AppContext context;
    QObject owner;
    QTcpSocket socket;
    QTcpSocket unconnected;

private:
    int arrivals_ = 0;
};
