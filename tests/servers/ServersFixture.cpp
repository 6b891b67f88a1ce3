#include "ServersFixture.h"

#include "app/Startup.h"
#include "connection/Gbk.h"
#include "connection/ServiceConnection.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"

#include <QCoreApplication>
#include <QTest>

QByteArray gbk(const char *utf8)
{
    return gbkText(utf8);
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ServersTest::ServersTest()
    : context(Settings{QString::fromUtf8(site.baseUrl()), QStringLiteral("https://127.0.0.1/site")})
{
}

void ServersTest::SetUp()
{
    ASSERT_TRUE(site.isListening());
    ASSERT_TRUE(service.isListening());
    qputenv("DIALVPS_CA_FILE", site.caFile().toUtf8());
    context.endProgram = [](int code) { ADD_FAILURE() << "the program was ended with " << code; };
    context.state.currentAccount = gbk("用户13800138000");
    context.serviceClient = &socket;
    routeServiceEvents(context, socket, &owner);
    QObject::connect(&socket, &QTcpSocket::readyRead, &owner, [this] { ++arrivals_; });
    ASSERT_TRUE(connectService(socket, testHost()));
    ASSERT_TRUE(service.waitForClient());
}

void ServersTest::TearDown()
{
    delete context.windows.serverList.data();
    delete context.windows.console.data();
    runDeferredDeletes();
}

void ServersTest::reply(const char *utf8)
{
    // Each reply arrives on its own: replies that arrive together are read as one.
    const int before = arrivals_;
    service.send(gbk(utf8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrivals_ > before; }));
}

::testing::AssertionResult ServersTest::received(const char *utf8)
{
    const QByteArray expected = gbk(utf8);
    service.waitForBytes(expected.size());
    const QByteArray bytes = service.takeReceived();
    if (bytes == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "received " << bytes.toPercentEncoding(" |").constData() << ", expected "
                                         << expected.toPercentEncoding(" |").constData();
}

bool ServersTest::receivedNothing()
{
    QTest::qWait(100);
    return service.takeReceived().isEmpty();
}
