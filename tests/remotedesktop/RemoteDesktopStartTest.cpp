#include "RemoteDesktopFixture.h"
#include "RemoteDesktopNotices.h"
#include "connection/Message.h"
#include "connection/ServiceReplies.h"
#include "servers/ConsoleReplies.h"
#include "support/Controls.h"
#include "support/Printers.h"

#include <QCursor>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>

#include <csignal>

// While the remote desktop starts: the windows keep painting, a second click starts no second
// session, and the busy cursor shows; and what the client's own reinstall changes for the next one.

namespace {
// A window that asks to be painted again and again, and counts the times it was.
class FrameCounter : public QWidget {
public:
    FrameCounter()
    {
        connect(&ticks, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        ticks.start(20);
    }
    int frames = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++frames; }

private:
    QTimer ticks;
};

TEST_F(RemoteDesktopTest, ASlowDesktopLeavesTheWindowsPaintingAndItsQueriesEndWithTheirChildren)
{
    // An xdg-mime that never answers, and a child of its own that would outlive it.
    writeFile(QDir(fakeBin()).filePath(QStringLiteral("xdg-mime")), "#!/bin/sh\nsleep 1000.25 &\nwait\n", executable);
    ASSERT_NO_FATAL_FAILURE(installFreeRdp(QStringLiteral("xfreerdp3"), 0));
    FrameCounter painted;
    painted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painted));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));

    clickLink();
    const int framesAtClick = painted.frames;
    // Both of its queries given up, FreeRDP starts all the same.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran(QStringLiteral("xfreerdp3")); }, 20000));
    EXPECT_GE(painted.frames - framesAtClick, 20);
    EXPECT_EQ(processesWith("1000.25"), QList<qint64>());
    EXPECT_EQ(notices.texts(), QStringList());
}

TEST_F(RemoteDesktopTest, ASecondClickWhileTheSessionRunsStartsNoOtherAndTheCursorShowsItStarting)
{
    ASSERT_NO_FATAL_FAILURE(install({"FreeRDP 3 until it is stopped", false, false, Handler::none, "xfreerdp3", -1}));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    clickLink(); // while the routes are tried
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran(QStringLiteral("xfreerdp3")); }, 20000));
    clickLink(); // while the session runs
    QTest::qWait(1000);
    const QString starts = root.filePath(QStringLiteral("freerdp.pid.all"));
    EXPECT_EQ(fileBytes(starts).count('\n'), 1);

    // The session's end takes the busy cursor away, and a click then starts a new one.
    ::kill(static_cast<pid_t>(fileBytes(root.filePath(QStringLiteral("freerdp.pid"))).trimmed().toLongLong()), SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::overrideCursor() == nullptr; }, 10000));
    QTest::qWait(200);
    clickLink();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(starts).count('\n') == 2; }, 20000));
    EXPECT_EQ(notices.texts(), QStringList());
    ::kill(static_cast<pid_t>(fileBytes(root.filePath(QStringLiteral("freerdp.pid"))).trimmed().toLongLong()), SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::overrideCursor() == nullptr; }, 10000));
}

// A 重装 reply as the service sends it.
StatusReply reinstallReply(const char *status)
{
    return StatusReply::read(ReplyFields({gbkText("重装"), gbkText(status)}));
}

TEST_F(RemoteDesktopTest, TheClientsOwnReinstallForgetsTheServersCertificateAndNothingElse)
{
    struct Case {
        const char *freeRdp;
        QString store;
        QByteArray before;
        QByteArray afterReinstall;
    };
    const QString config = root.filePath(QStringLiteral("config/freerdp/"));
    const Case cases[] = {
        {"xfreerdp3", config + QStringLiteral("server/10.1.2.3_3389.pem"), "certificate", {}},
        {"xfreerdp", config + QStringLiteral("known_hosts2"),
         "10.1.2.30 3389 aa:bb c3Vi aXNz\n10.1.2.3 3389 cc:dd c3Vi aXNz\n", "10.1.2.30 3389 aa:bb c3Vi aXNz\n"},
    };
    const QString otherServer = config + QStringLiteral("server/10.1.2.30_3389.pem");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.freeRdp);
        QFile::remove(QDir(fakeBin()).filePath(QStringLiteral("xfreerdp3")));
        ASSERT_NO_FATAL_FAILURE(installFreeRdp(QString::fromLatin1(c.freeRdp), 0));
        ASSERT_NO_FATAL_FAILURE(writeFile(c.store, c.before));
        ASSERT_NO_FATAL_FAILURE(writeFile(otherServer, "other certificate"));
        ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
        context->windows.console = console;

        // A reply that no request of this console waits for, and a refused reinstall, change nothing.
        handleReinstallReply(*context, reinstallReply("系统安装中，大约需要10分钟，请稍候！"));
        control<QPushButton>(console, "超级按钮_系统安装")->setEnabled(false); // as it waits for its own request
        handleReinstallReply(*context, reinstallReply("未找到已开通的服务器！"));
        EXPECT_EQ(fileBytes(c.store), c.before);

        control<QPushButton>(console, "超级按钮_系统安装")->setEnabled(false);
        handleReinstallReply(*context, reinstallReply("系统安装中，大约需要10分钟，请稍候！"));
        EXPECT_EQ(fileBytes(c.store), c.afterReinstall);
        EXPECT_EQ(QFile::exists(c.store), !c.afterReinstall.isEmpty());
        EXPECT_EQ(fileBytes(otherServer), "other certificate");
        EXPECT_EQ(notices.takeTexts().size(), 3);
        delete console.data();
    }
}

TEST_F(RemoteDesktopTest, TheConnectionFileCarriesTheAddressAsEveryOtherRouteGetsIt)
{
    ASSERT_NO_FATAL_FAILURE(install({"typing by name, a program for .rdp files", true, true, Handler::none}));
    const struct {
        const char *given;
        const char *inFile;
    } cases[] = {{"2001:db8::7", "[2001:db8::7]"}, {"１０.１.２.３:3389", "10.1.2.3:3389"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        QFile::remove(record(QStringLiteral("rdp-file-client")));
        ASSERT_NO_FATAL_FAILURE(openConsole(c.given));
        clickLink();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran(QStringLiteral("rdp-file-client")); }, 20000));
        QStringDecoder utf16(QStringConverter::Utf16);
        const QString text = utf16(fileBytes(root.filePath(QStringLiteral("received.rdp"))));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nfull address:s:%1\r\n").arg(QString::fromUtf8(c.inFile))))
            << text.toStdString();
        delete console.data();
    }
}
} // namespace
