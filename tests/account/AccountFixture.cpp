#include "AccountFixture.h"

#include "app/Startup.h"
#include "connection/Gbk.h"
#include "connection/ServiceConnection.h"
#include "servers/ServerListWindow.h"

#include <QApplication>
#include <QTest>

void runDeferredDeletes()
{
    // A null receiver means the pending deletions of every object run, not those of one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray gbk(const char *utf8)
{
    return gbkText(utf8);
}

AccountTest::AccountTest()
    : context(Settings{QStringLiteral("https://%1:1").arg(testHost()), QStringLiteral("https://127.0.0.1/site")})
{
}

void AccountTest::SetUp()
{
    ASSERT_TRUE(service.isListening());
    context.machineCode = [this] {
        ++machineCodeCalls;
        return QByteArrayLiteral("0123456789ABCDEF");
    };
    // A request to end the program becomes a test failure, and the test process keeps running.
    context.endProgram = [](int code) { ADD_FAILURE() << "the program was ended with " << code; };
    login = makeLoginWindow(context);
    login->show();
    login->activateWindow();
    // The start-up fails at once and says so.
    ASSERT_TRUE(notices.waitForNotices(1));
    ASSERT_EQ(notices.takeTexts(), QStringList{QStringLiteral("服务器IP获取失败，请确认网络是否畅通并重启本软件！")});
}

void AccountTest::TearDown()
{
    delete context.windows.serverList.data();
    // The pointer is null if a test already destroyed the window, and deleting null does nothing.
    delete login.data();
    runDeferredDeletes();
}

void AccountTest::connectToService()
{
    ASSERT_TRUE(connectService(login->serviceClient(), testHost()));
    ASSERT_TRUE(service.waitForClient());
}

void AccountTest::reply(const char *utf8, qsizetype noticeCount)
{
    service.sendText(QString::fromUtf8(utf8));
    ASSERT_TRUE(notices.waitForNotices(noticeCount));
}
