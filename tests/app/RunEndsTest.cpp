#include "support/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// Clients as processes on an X server of the test's own, ended the ways a desktop ends them.

namespace {
class RunEndsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        xServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
        ASSERT_TRUE(xServer.waitForReadyRead(30000)) << "Xvfb did not start";
        display = QLatin1Char(':') + QString::fromLatin1(xServer.readLine().trimmed());
    }

    void TearDown() override
    {
        for (const auto &client : clients) {
            client->kill();
            client->waitForFinished(10000);
        }
        xServer.kill();
        xServer.waitForFinished(10000);
    }

    // Starts a client; its connection file's path, once it has written it.
    QString startClient()
    {
        auto client = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        client->setProcessEnvironment(environment);
        client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client->start(QStringLiteral(DIALVPS_CLEAN_UP_CLIENT), QStringList());
        const bool printed = client->waitForStarted(30000) && client->waitForReadyRead(30000);
        const QString path = printed ? QString::fromLocal8Bit(client->readLine().trimmed()) : QString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << "no connection file: " << path.toStdString();
        clients.push_back(std::move(client));
        return path;
    }

    QProcess &lastClient() { return *clients.back(); }

    QTemporaryDir root;
    QProcess xServer;
    QString display;
    std::vector<std::unique_ptr<QProcess>> clients;
};

TEST_F(RunEndsTest, TheFileGoesWithEverySignalThatEndsTheClient)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const QString path = startClient();
        ::kill(pid_t(lastClient().processId()), signal);
        ASSERT_TRUE(lastClient().waitForFinished(30000));
        EXPECT_EQ(lastClient().exitStatus(), QProcess::CrashExit); // ended by the signal itself
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(RunEndsTest, TheFileGoesWhenTheXServerDoes)
{
    const QString path = startClient();
    xServer.kill();
    ASSERT_TRUE(lastClient().waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RunEndsTest, ClientsSideBySideKeepTheirOwnFilesAndAStartRemovesACrashedOnes)
{
    const QString crashed = startClient();
    QProcess &crashing = lastClient();
    const QString running = startClient();
    EXPECT_NE(crashed, running);

    crashing.kill(); // no clean-up at all
    ASSERT_TRUE(crashing.waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(crashed));
    const QString started = startClient();
    EXPECT_FALSE(QFileInfo::exists(crashed));
    EXPECT_TRUE(QFileInfo::exists(running));

    QProcess &ending = *clients[1];
    ending.terminate();
    ASSERT_TRUE(ending.waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(started));
    EXPECT_EQ(QDir(QFileInfo(started).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(started).fileName()});
}
} // namespace
