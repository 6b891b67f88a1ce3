#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/Startup.h"
#include "connection/ServiceConnection.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "support/FakeService.h"
#include "support/NoticeAnswerer.h"
#include "support/TestHost.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char *const verbs[] = {"验证码", "注册", "登录",         "开通", "查询", "管理",
                             "重装",   "重启", "找回密码短信", "消息", "版本", "截图"};

// Every verb, short of the fields its handling reads, with every window open and then with
// none but LoginWindow: each is handled (its notice shown) and the program goes on.
class ShortReplies : public ::testing::TestWithParam<bool> {};

TEST_P(ShortReplies, NeitherCrashNorHang)
{
    const bool windowsOpen = GetParam();
    FakeService service(testHost());
    ASSERT_TRUE(service.isListening());
    NoticeAnswerer answerer;
    AppContext context;
    context.state.programVersion = 5;
    context.settings.serviceWebBase = QStringLiteral("https://%1:9").arg(testHost()); // nothing listens there
    int endings = 0;
    context.endProgram = [&](int) { ++endings; };
    QPointer<LoginWindow> login = makeLoginWindow(context);
    int arrivals = 0;
    QObject::connect(&login->serviceClient(), &QTcpSocket::readyRead, login, [&] { ++arrivals; });
    ASSERT_TRUE(connectService(login->serviceClient(), testHost()));
    ASSERT_TRUE(service.waitForClient());
    if (windowsOpen) {
        (new RegisterWindow(context, login))->show();
        (new RecoverWindow(context, login))->show();
        auto *list = new ServerListWindow(context);
        (new ServerConsoleWindow(context, list))->show();
    }

    int expectedNotices = 0;
    for (const char *verb : verbs) {
        for (const QString &tail : {QString(), QStringLiteral("|"), QStringLiteral("|已找到！"),
                                    QStringLiteral("|登录成功！"), QStringLiteral("|1|")}) {
            SCOPED_TRACE((QString::fromUtf8(verb) + tail).toStdString());
            const qsizetype before = answerer.texts().size();
            const int arrived = arrivals;
            service.sendText(QString::fromUtf8(verb) + tail);
            // The marker must arrive on its own, not in the same chunk.
            ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals > arrived; }));
            service.sendText(QStringLiteral("消息|marker|0"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.texts().mid(before).contains(QStringLiteral("marker")); },
                                        20000));
            ++expectedNotices;
        }
    }
    EXPECT_GE(answerer.texts().size(), expectedNotices);
    EXPECT_TRUE(login);
    // A 版本 without a version reads as version 0, which differs from this program's.
    EXPECT_GE(endings, 1);
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data(); // a window deleted with its owner is null by now
}

INSTANTIATE_TEST_SUITE_P(WindowsOpenOrNot, ShortReplies, ::testing::Bool());

} // namespace
