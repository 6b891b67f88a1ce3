#pragma once

#include "account/LoginWindow.h"
#include "context/AppContext.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "support/FakeService.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"
#include "support/TestHost.h"
#include "support/Typing.h"

#include <QPointer>

#include <gtest/gtest.h>

// Runs the deferred deletions of closed windows.
void runDeferredDeletes();
// GBK bytes of a UTF-8 text, for comparing with what the service received.
QByteArray gbk(const char *utf8);

// A LoginWindow whose start-up has run (and failed at once: the web base is unreachable), with
// the fake service and a notice answerer. connect() gives it its connection to the fake service.
class AccountTest : public ::testing::Test {
protected:
    AccountTest();
    void SetUp() override;
    void TearDown() override;

    // Connects serviceClient to the fake service.
    void connectToService();
    // Sends a reply and waits until its notices (count) have been seen.
    void reply(const char *utf8, qsizetype noticeCount = 1);

    FakeService service{testHost()};
    NoticeAnswerer notices;
    AppContext context;
    QPointer<LoginWindow> login;
    int machineCodeCalls = 0;
};
