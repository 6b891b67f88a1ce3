#include "app/Startup.h"
#include "connection/Gbk.h"
#include "connection/ReplyGate.h"
#include "connection/ServiceConnection.h"
#include "context/AppContext.h"
#include "shell/NoticeWindow.h"
#include "support/FakeService.h"
#include "support/NoticeAnswerer.h"
#include "support/NoticeClosePaths.h"
#include "support/TestHost.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <tuple>

namespace {

// A client connected to the fake service whose replies go through the real routing.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.isListening());
        context.state.programVersion = 5;
        context.endProgram = [this](int code) {
            exitCodes.append(code);
            exitedWhileNoticeOpen.append(qApp->activeModalWidget() != nullptr);
        };
        context.serviceClient = &socket;
        routeServiceEvents(context, socket, &owner);
        QObject::connect(&socket, &QTcpSocket::readyRead, &owner, [this] { ++arrivals; });
        ASSERT_TRUE(connectService(socket, testHost()));
        ASSERT_TRUE(service.waitForClient());
    }

    // Sends a reply, then a marker notice, and returns the notice texts seen up to the marker.
    QStringList noticesFor(const QString &reply)
    {
        const int before = arrivals;
        service.sendText(reply);
        if (!reply.isEmpty()) { // the marker must arrive on its own, not in the same chunk
            EXPECT_TRUE(QTest::qWaitFor([&] { return arrivals > before; }));
        }
        service.sendText(QStringLiteral("消息|marker|0"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.texts().contains(QStringLiteral("marker")); }));
        QStringList texts = answerer.takeTexts();
        texts.removeAll(QStringLiteral("marker"));
        return texts;
    }

    // Sends the replies one after another, each as its own arrival: the next goes out once the
    // client has read the one before.
    void sendEachOnArrival(QStringList replies)
    {
        const QString first = replies.takeFirst();
        QObject::connect(&socket, &QTcpSocket::readyRead, &owner, [this, replies]() mutable {
            if (!replies.isEmpty())
                service.sendText(replies.takeFirst());
        });
        service.sendText(first);
    }

    // The numbers that the notices showed, in ascending order: nesting decides the order they
    // appear in, not the order they arrived in.
    QList<int> numbersShown() const
    {
        QList<int> numbers;
        for (const QString &text : answerer.texts()) {
            bool isNumber = false;
            const int number = text.toInt(&isNumber);
            if (isNumber)
                numbers.append(number);
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    static QList<int> numbersUpTo(int count)
    {
        QList<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }

    AppContext context;
    QObject owner;
    QTcpSocket socket;
    FakeService service{testHost()};
    NoticeAnswerer answerer;
    int arrivals = 0;
    QList<int> exitCodes;
    QList<bool> exitedWhileNoticeOpen;
};

TEST_F(DispatchTest, ServiceNoticeEndsTheProgramOnlyWithOneAndOnlyAfterClosing)
{
    EXPECT_EQ(noticesFor(QStringLiteral("消息|服务器维护中|0")), QStringList{QStringLiteral("服务器维护中")});
    EXPECT_TRUE(exitCodes.isEmpty());

    service.sendText(QStringLiteral("消息|再见|1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exitCodes.isEmpty(); }));
    EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("再见")});
    EXPECT_EQ(exitCodes, QList<int>{0});
    EXPECT_EQ(exitedWhileNoticeOpen, QList<bool>{false});
}

TEST_F(DispatchTest, MessagesThatEndTheProgramEndItOnceHoweverTheirNoticeGoesAway)
{
    for (const NoticeClosePath &path : noticeClosePaths()) {
        for (const char *reply : {"消息|再见|1", "版本|6|官网"}) {
            SCOPED_TRACE(std::string(path.name) + " / " + reply);
            exitCodes.clear();
            exitedWhileNoticeOpen.clear();
            answerer.stuckNotices = 0;
            answerer.closeBy = path.close;
            service.sendText(QString::fromUtf8(reply));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !exitCodes.isEmpty(); }, 3000));
            QTest::qWait(20);
            EXPECT_EQ(answerer.stuckNotices, 0) << "the notice's wait did not end";
            EXPECT_EQ(exitCodes, QList<int>{0});
            EXPECT_EQ(exitedWhileNoticeOpen, QList<bool>{false});
        }
    }
}

TEST_F(DispatchTest, VersionMessages)
{
    struct Case {
        const char *reply;
        const char *notice; // nullptr: silent
    };
    const Case cases[] = {
        {"版本|5|http://example.invalid/", nullptr},
        {"版本|5abc|x", nullptr},
        {"版本|  5|x", nullptr},
        {"版本|6|官网", "当前版本：5.00 请到官网下载最新版本！"},
        {"版本|abc|下载站", "当前版本：5.00 请到下载站下载最新版本！"},
        {"版本|4|%1", "当前版本：5.00 请到%1下载最新版本！"},
    };
    for (const Case &c : cases) {
        exitCodes.clear();
        const QStringList notices = noticesFor(QString::fromUtf8(c.reply));
        if (c.notice) {
            EXPECT_EQ(notices, QStringList{QString::fromUtf8(c.notice)}) << c.reply;
            EXPECT_EQ(exitCodes, QList<int>{0}) << c.reply;
        } else {
            EXPECT_TRUE(notices.isEmpty()) << c.reply;
            EXPECT_TRUE(exitCodes.isEmpty()) << c.reply;
        }
    }
}

TEST_F(DispatchTest, UnknownVerbsAreIgnored)
{
    for (const char *reply : {"消息 |x|1", " 消息|x|1", "xiaoxi|x|1", "", "|消息|1"}) {
        EXPECT_TRUE(noticesFor(QString::fromUtf8(reply)).isEmpty()) << reply;
    }
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(DispatchTest, TwoRepliesInOneChunkAreOneReply)
{
    // The 消息 runs into the 重装 reply's field 2, so nothing ends the program.
    service.sendText(QStringLiteral("重装|安装成功消息|再见|1"));
    ASSERT_TRUE(answerer.waitForNotices(1));
    QTest::qWait(50);
    EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("安装成功消息")});
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(DispatchTest, AReplyArrivingWhileANoticeIsOpenIsHandledInsideIt)
{
    bool sentSecond = false;
    answerer.whileOpen = [&](NoticeWindow &) {
        if (std::exchange(sentSecond, true))
            return;
        service.sendText(QStringLiteral("版本|7|新站"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exitCodes.isEmpty(); }));
    };
    service.sendText(QStringLiteral("消息|第一条|0"));
    ASSERT_TRUE(answerer.waitForNotices(2));
    EXPECT_EQ(answerer.texts(),
              (QStringList{QStringLiteral("第一条"), QStringLiteral("当前版本：5.00 请到新站下载最新版本！")}));
    // The program ended from inside the first notice's wait.
    EXPECT_EQ(exitedWhileNoticeOpen, QList<bool>{true});
}

TEST_F(DispatchTest, ALostConnectionDoesNotSwallowTheLastReply)
{
    service.sendText(QStringLiteral("消息|最后一条|0"));
    service.closeClient();
    ASSERT_TRUE(answerer.waitForNotices(2));
    QTest::qWait(50);
    // The loss is handled inside the reply's pause, so its notice opens on top; each keeps its text.
    QStringList texts = answerer.texts();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("最后一条"),
                                  QStringLiteral("服务器连接失败，请确认网络是否畅通并重启本软件！")}));
}

TEST_F(DispatchTest, AFloodOfServiceNoticesShowsEachOnceOnAShallowStack)
{
    const int floodSize = 1000;
    QStringList replies;
    for (int n = 1; n <= floodSize; ++n)
        replies.append(QStringLiteral("消息|%1|0").arg(n));
    // How far below the first arrival's frame the later arrivals find the stack.
    const char *firstFrame = nullptr;
    std::ptrdiff_t deepest = 0;
    QObject::connect(&socket, &QTcpSocket::readyRead, &owner, [&] {
        const auto *frame = static_cast<const char *>(__builtin_frame_address(0));
        if (!firstFrame)
            firstFrame = frame;
        deepest = std::max(deepest, firstFrame - frame);
    });
    sendEachOnArrival(replies);
    ASSERT_TRUE(answerer.waitForNotices(floodSize, 120000));
    QTest::qWait(50);
    EXPECT_EQ(arrivals, floodSize);
    EXPECT_EQ(numbersShown(), numbersUpTo(floodSize));
    // Nested in one another, a thousand replies take some 3 MB of stack; sixteen some 50 KB.
    EXPECT_LT(deepest, 256 * 1024);
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(DispatchTest, AServiceThatOutrunsItsNoticesIsCutOffAfterWhatItSentBefore)
{
    const QString lost = QStringLiteral("服务器连接失败，请确认网络是否畅通并重启本软件！");
    // No notice is closed while the connection lasts, so the replies pile up behind them.
    const QDeadlineTimer patience(10000);
    answerer.whileOpen = [&](NoticeWindow &) {
        std::ignore = QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                      int(patience.remainingTime())); // the loss is checked below
    };
    const QString padding(16 * 1024, QLatin1Char('x')); // an unread field 4
    const int sent = int(2 * ReplyGate::maxHeldBytes / padding.size());
    QStringList replies;
    for (int n = 1; n <= sent; ++n)
        replies.append(QStringLiteral("消息|%1|0|").arg(n) + padding);
    sendEachOnArrival(replies);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.texts().contains(lost); }, 15000));
    QTest::qWait(50);
    EXPECT_EQ(answerer.texts().count(lost), 1);
    // Nothing after the break is shown; everything before it is, each once.
    const QList<int> shown = numbersShown();
    EXPECT_GT(shown.size(), ReplyGate::maxDepth) << "the replies that waited are shown too";
    EXPECT_LT(shown.size(), sent);
    EXPECT_EQ(shown, numbersUpTo(int(shown.size())));
}

TEST_F(DispatchTest, HostileChunksNeitherCrashNorAnswer)
{
    QRandomGenerator random(20261216);
    for (int round = 0; round < 20; ++round) {
        QByteArray noise(int(random.bounded(1, 4096)), Qt::Uninitialized);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        service.send(noise);
    }
    service.send(QByteArray(1 << 20, '\xB0'));
    service.send(QByteArray("\xB5", 1)); // a lone lead byte ends the chunk
    service.send(QByteArray(1 << 20, '\0'));
    // Once the chunks stop arriving, a marker arrives on its own and is still understood.
    for (int settled = -1; settled != arrivals;) {
        settled = arrivals;
        QTest::qWait(200);
    }
    service.sendText(QStringLiteral("消息|marker|0"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.texts().contains(QStringLiteral("marker")); }));
    EXPECT_TRUE(service.received().isEmpty());
}

} // namespace
