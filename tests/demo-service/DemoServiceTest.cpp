/*
 * Runs the demo service on real sockets and talks to it as a client would, over HTTPS for the site
 * and over TCP for the protocol. The two sides share state: a screenshot request on the TCP
 * connection makes the image available on the site. Each test has its own temporary state folder,
 * and the service's log lines are gathered so that masking can be checked end to end.
 */
#include "DemoService.h"
#include "Catalogue.h"

#include "connection/Gbk.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Status 0 with an empty body means that no HTTP answer came, for instance because fetch timed
// out.
struct WebAnswer {
    int status = 0;
    QByteArray body;
};

class DemoServiceTest : public ::testing::Test {
protected:
    DemoServiceTest()
    {
        options.host = testHost();
        options.stateFolder = stateFolder.path();
        // Keeps a proxy configured on the machine from taking the requests meant for the local
        // service.
        network.setProxy(QNetworkProxy::NoProxy);
    }

    // A GET that trusts only the service's own CA.
    WebAnswer fetch(const DemoService &service, const QString &path)
    {
        QNetworkRequest request(
            QUrl(QStringLiteral("https://%1:%2%3").arg(testHost()).arg(service.webPort()).arg(path)));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the default CA list instead of adding to it, so a fetch succeeds only if the
        // served certificate chains to this file.
        tls.setCaCertificates(QSslCertificate::fromPath(service.caFile()));
        request.setSslConfiguration(tls);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return {};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    // Sends one request and waits for the reply's bytes.
    static QString exchange(QTcpSocket &socket, const QString &request)
    {
        // Takes the first bytes that arrive as the reply, so anything the service sent earlier
        // must have been read before the call.
        socket.write(toGbk(request));
        if (!QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 10000))
            return {};
        return fromGbk(socket.readAll());
    }

    QTemporaryDir stateFolder;
    DemoOptions options;
    QStringList log;
    QNetworkAccessManager network;
};

TEST_F(DemoServiceTest, ServesTheSiteOverVerifiedHttpsAndTheProtocolOverTcp)
{
    options.notice = QStringLiteral("系统维护通知");
    DemoService service(options, [this](const QString &line) { log.append(line); });
    QString error;
    ASSERT_TRUE(service.start(&error)) << error.toStdString();
    EXPECT_TRUE(service.caFile().startsWith(stateFolder.path()));

    const WebAnswer address = fetch(service, QStringLiteral("/ip.txt"));
    EXPECT_EQ(address.status, 200);
    EXPECT_EQ(address.body, testHost().toLatin1());
    const WebAnswer catalogue = fetch(service, QStringLiteral("/fuwuqi.txt"));
    EXPECT_EQ(catalogue.status, 200);
    EXPECT_EQ(catalogue.body, catalogueFile(demoCatalogue()));
    EXPECT_EQ(fetch(service, QStringLiteral("/elsewhere.txt")).status, 404);
    // No screenshot has been requested yet, so the path is not found; the same path answers 200
    // after the 截图 request below.
    EXPECT_EQ(fetch(service, QStringLiteral("/static/images/sszt.jpg")).status, 404);

    QTcpSocket client;
    client.connectToHost(testHost(), service.servicePort());
    ASSERT_TRUE(client.waitForConnected(5000));
    // The notice arrives on connecting, without a request. It has to be read here, or the first
    // exchange would take it for the login reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() > 0; }, 10000));
    EXPECT_EQ(fromGbk(client.readAll()), QStringLiteral("消息|系统维护通知|0"));
    EXPECT_EQ(exchange(client, QStringLiteral("登录|%1|%2").arg(demoPhone(), demoPassword())),
              QStringLiteral("登录|登录成功！|") + demoPhone());
    EXPECT_EQ(exchange(client, QStringLiteral("开通|1|广东电信拨号VPS|") + demoPhone()),
              QStringLiteral("开通|开通成功，请在管理中心安装您需要的系统！"));
    EXPECT_EQ(exchange(client, QStringLiteral("截图|") + demoPhone()), QStringLiteral("截图|1|ok"));

    const WebAnswer screenshot = fetch(service, QStringLiteral("/static/images/sszt.jpg"));
    EXPECT_EQ(screenshot.status, 200);
    EXPECT_EQ(QImage::fromData(screenshot.body, "JPG").size(), QSize(800, 600));

    const QString wholeLog = log.join(u'\n');
    EXPECT_TRUE(wholeLog.contains(QStringLiteral("登录|") + demoPhone() + QStringLiteral("|******")))
        << wholeLog.toStdString();
    EXPECT_FALSE(wholeLog.contains(demoPassword()));
}

// The first service keeps both ports for the whole test, and each later one is set up to fail for
// a different reason, told apart by the error text.
TEST_F(DemoServiceTest, RefusesToStartOnATakenPortOrANonLoopbackAddress)
{
    const auto ignore = [](const QString &) {};
    DemoService first(options, ignore);
    QString error;
    ASSERT_TRUE(first.start(&error)) << error.toStdString();

    DemoService second(options, ignore);
    EXPECT_FALSE(second.start(&error));
    EXPECT_TRUE(error.contains(QStringLiteral(":%1").arg(options.webPort))) << error.toStdString();

    // Port 0 lets the system pick a free web port, so the start gets past the web side and fails
    // on the service port, which is still taken.
    options.webPort = 0;
    DemoService third(options, ignore);
    EXPECT_FALSE(third.start(&error));
    EXPECT_TRUE(error.contains(QStringLiteral(":%1").arg(options.servicePort))) << error.toStdString();

    // The service port is still taken as well, so an error about loopback shows that the address
    // is refused before that port matters.
    options.host = QStringLiteral("192.0.2.1");
    DemoService outside(options, ignore);
    EXPECT_FALSE(outside.start(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("loopback"))) << error.toStdString();
}

} // namespace
