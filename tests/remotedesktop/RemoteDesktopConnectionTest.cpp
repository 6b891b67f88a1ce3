#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "remotedesktop/FreeRdp.h"
#include "remotedesktop/ProcessWindow.h"
#include "remotedesktop/RemoteAddress.h"
#include "servers/ConsoleReplies.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/LinkLabel.h"
#include "support/FileBytes.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"
#include "support/TestHost.h"
#include "support/XTool.h"

#include "RemoteDesktopNotices.h"
#include "connection/ServiceReplies.h"
#include "support/Controls.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// The link against a real RDP server on loopback: FreeRDP's shadow server sharing this test's X
// display, with an account file for Administrator, and Debian's FreeRDP client started by the
// console as it starts it for users; FreeRDP 3's programs when they are what is installed. Under a
// window manager, which brings the session's window forward.

namespace {
const QByteArray rightPassword = QByteArrayLiteral("Pa55|word");

// The programs of the FreeRDP version installed, and how its client ends a refused login.
struct FreeRdpPrograms {
    QString shadowServer;
    QString hash;
    QString client;
    QString loginRefused;
};

FreeRdpPrograms installedFreeRdp()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("freerdp-shadow-cli3")).isEmpty())
        return {QStringLiteral("freerdp-shadow-cli3"), QStringLiteral("winpr-hash3"), QStringLiteral("xfreerdp3"),
                passwordRefused(132)};
    return {QStringLiteral("freerdp-shadow-cli"), QStringLiteral("winpr-hash"), QStringLiteral("xfreerdp"),
            connectionFailed(147)};
}

// The processes whose command line holds the text, with their command lines and environments.
struct Running {
    qint64 pid;
    QByteArray commandLine;
    QByteArray environment;
};

QList<Running> processesWith(const QByteArray &text)
{
    QList<Running> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        const QByteArray commandLine = isPid ? fileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)) : QByteArray();
        if (commandLine.contains(text))
            found.append({pid, commandLine, fileBytes(QStringLiteral("/proc/%1/environ").arg(pid))});
    }
    return found;
}

class RemoteDesktopConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString &program : {freeRdp.shadowServer, freeRdp.hash, freeRdp.client, QStringLiteral("stdbuf")}) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << "no real RDP connection on this machine: " << program.toStdString()
                             << " is not installed";
        }
        ASSERT_TRUE(root.isValid());
        // No desktop programs, so the console starts FreeRDP; its certificate records are ours.
        for (const char *variable :
             {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME"})
            qputenv(variable, QFile::encodeName(root.filePath(QString::fromLatin1(variable))));
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        QProcess hash;
        hash.setStandardOutputFile(samFile());
        hash.start(freeRdp.hash, {QStringLiteral("-u"), QStringLiteral("Administrator"), QStringLiteral("-p"),
                                  QString::fromLatin1(rightPassword), QStringLiteral("-f"), QStringLiteral("sam")});
        ASSERT_TRUE(hash.waitForFinished(10000));
        ASSERT_TRUE(fileBytes(samFile()).startsWith("Administrator:"));
    }

    void TearDown() override
    {
        delete console.data();
        for (const Running &client : processesWith(clientMark()))
            ::kill(static_cast<pid_t>(client.pid), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return processesWith(clientMark()).isEmpty(); }, 10000));
        QTest::qWait(200); // the client's end handled, its process object deleted
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopServer();
    }

    QString samFile() const { return root.filePath(QStringLiteral("sam")); }
    QString serverLog() const { return root.filePath(QStringLiteral("server.log")); }
    QByteArray address() const { return testHost().toLatin1() + ":3389"; }
    // What the command line of a client for the address holds.
    QByteArray clientMark() const { return "/v:" + testHost().toLatin1() + '\0'; }

    // Starts the server with a certificate of its own, made in a home folder of its own; true once
    // it listens. It sometimes fails to read the display right after another one left it.
    bool startServer(const QString &home)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            stopServer();
            QFile::remove(serverLog());
            server = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), root.filePath(home));
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(home + QStringLiteral("/.config")));
            server->setProcessEnvironment(environment);
            server->setProcessChannelMode(QProcess::MergedChannels);
            server->setStandardOutputFile(serverLog());
            server->start(QStringLiteral("stdbuf"),
                          {QStringLiteral("-oL"), QStringLiteral("-eL"), freeRdp.shadowServer,
                           QStringLiteral("/bind-address:") + testHost(), QStringLiteral("/port:3389"),
                           QStringLiteral("/sec:nla"), QStringLiteral("/sam-file:") + samFile()});
            if (QTest::qWaitFor([&] { return serverSaid("Listening on") || server->state() == QProcess::NotRunning; },
                                10000)
                && serverSaid("Listening on"))
                return true;
        }
        return false;
    }

    void stopServer()
    {
        if (server && server->state() != QProcess::NotRunning) {
            server->terminate();
            if (!server->waitForFinished(5000))
                server->kill();
            server->waitForFinished();
        }
        server.reset();
    }

    bool serverSaid(const QByteArray &text) const { return fileBytes(serverLog()).contains(text); }

    void connectWith(const QByteArray &password)
    {
        delete console.data();
        context.state.serverDetails = {address(), gbkText("运行中"), password, {}, {}};
        console = new ServerConsoleWindow(context, &ownerWindow);
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
        QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton);
    }

    const FreeRdpPrograms freeRdp = installedFreeRdp();
    QTemporaryDir root;
    std::unique_ptr<QProcess> server;
    NoticeAnswerer notices;
    AppContext context{Settings{QStringLiteral("https://127.0.0.1"), QStringLiteral("https://127.0.0.1/site")}};
    QWidget ownerWindow;
    QPointer<ServerConsoleWindow> console;
};

TEST_F(RemoteDesktopConnectionTest, ThePasswordOnFreeRdpsInputLogsInAndEveryRefusalIsTold)
{
    ASSERT_TRUE(startServer(QStringLiteral("server-home"))) << fileBytes(serverLog()).toStdString();

    // The right password: the session is activated, the password in no process's arguments or
    // environment, and nothing to tell.
    ASSERT_NO_FATAL_FAILURE(connectWith(rightPassword));
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverSaid("is activated"); }, 30000))
        << fileBytes(serverLog()).toStdString();
    const QList<Running> clients = processesWith(clientMark());
    ASSERT_EQ(clients.size(), 1);
    EXPECT_TRUE(clients.front().commandLine.contains("/u:Administrator"));
    EXPECT_FALSE(clients.front().commandLine.contains(rightPassword));
    EXPECT_FALSE(clients.front().environment.contains(rightPassword));
    EXPECT_EQ(notices.texts(), QStringList());

    // A second click brings the session's window forward and starts no other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return processShowsWindow(clients.front().pid); }, 10000));
    console->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton);
    const QString activeWindowsProcess = QString::number(clients.front().pid);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return runXTool(QStringLiteral("xdotool"),
                            {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")})
                       .value_or(QString())
                       .trimmed()
                   == activeWindowsProcess;
        },
        10000));
    EXPECT_EQ(processesWith(clientMark()).size(), 1);
    ::kill(static_cast<pid_t>(clients.front().pid), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return processesWith(clientMark()).isEmpty(); }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(notices.texts(), QStringList()); // the user closing a session is no failure

    // A wrong password: the server refuses it and the user is told.
    ASSERT_NO_FATAL_FAILURE(connectWith("wrong"));
    ASSERT_TRUE(notices.waitForNotices(1, 30000));
    EXPECT_EQ(notices.takeTexts(), QStringList{freeRdp.loginRefused});
    EXPECT_TRUE(serverSaid("client authentication failure"));

    // The server comes back with another certificate, as after a reinstall: FreeRDP refuses it.
    ASSERT_TRUE(startServer(QStringLiteral("reinstalled-home"))) << fileBytes(serverLog()).toStdString();
    ASSERT_NO_FATAL_FAILURE(connectWith(rightPassword));
    ASSERT_TRUE(notices.waitForNotices(1, 30000));
    const QString config = root.filePath(QStringLiteral("XDG_CONFIG_HOME/freerdp/"));
    const QString store = freeRdp.client.endsWith(QLatin1Char('3'))
                              ? config + QStringLiteral("server/%1_3389.pem").arg(testHost())
                              : config + QStringLiteral("known_hosts2");
    EXPECT_EQ(notices.takeTexts(), QStringList{certificateRefused(store, testHost().toLatin1().constData(), 3389)});
    EXPECT_FALSE(serverSaid("is activated"));

    // After this client's own reinstall of the server, the new certificate is trusted.
    context.windows.console = console;
    control<QPushButton>(console, "超级按钮_系统安装")->setEnabled(false);
    handleReinstallReply(context, StatusReply::read(
                                      ReplyFields({gbkText("重装"), gbkText("系统安装中，大约需要10分钟，请稍候！")})));
    notices.takeTexts();
    ASSERT_NO_FATAL_FAILURE(connectWith(rightPassword));
    EXPECT_TRUE(QTest::qWaitFor([&] { return serverSaid("is activated"); }, 30000))
        << fileBytes(serverLog()).toStdString();
    EXPECT_EQ(notices.texts(), QStringList());
}

// The real client started with the console's arguments reaches the address and port it was given.
TEST(FreeRdpArguments, TheRealClientReachesTheHostAndPortItIsGiven)
{
    const QString client = findFreeRdp();
    if (client.isEmpty())
        GTEST_SKIP() << "no FreeRDP client on this machine";
    QTemporaryDir config; // where it keeps what it learns
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    struct Case {
        const char *address;
        QHostAddress listenOn;
        quint16 port;
    };
    const Case cases[] = {
        {"", QHostAddress(testHost()), 3390}, // the test's own host, with a port
        {"[::1]:3391", QHostAddress::LocalHostIPv6, 3391},
        {"[::1]", QHostAddress::LocalHostIPv6, 3389},
    };
    for (const Case &c : cases) {
        const QString address = *c.address ? QString::fromLatin1(c.address) : testHost() + QStringLiteral(":3390");
        SCOPED_TRACE(address.toStdString());
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(c.listenOn, c.port)) << listener.errorString().toStdString();
        const std::optional<RemoteAddress> server = parseRemoteAddress(address);
        ASSERT_TRUE(server.has_value());
        QProcess freeRdpClient;
        freeRdpClient.setProcessChannelMode(QProcess::MergedChannels);
        freeRdpClient.start(client, freeRdpArguments(*server));
        ASSERT_TRUE(freeRdpClient.waitForStarted());
        freeRdpClient.write("password\n");
        freeRdpClient.closeWriteChannel();
        EXPECT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, 15000))
            << freeRdpClient.readAll().toStdString();
        QTcpSocket *reached = listener.nextPendingConnection();
        EXPECT_NE(reached, nullptr);
        if (reached) {
            EXPECT_EQ(reached->localPort(), c.port);
        }
        freeRdpClient.kill();
        freeRdpClient.waitForFinished();
    }
}
} // namespace
