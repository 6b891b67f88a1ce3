#include "app/Startup.h"
#include "account/LoginWindow.h"
#include "app/ProgramVersion.h"
#include "context/AppContext.h"
#include "support/Controls.h"
#include "support/FakeService.h"
#include "support/FakeWebSite.h"
#include "support/NoticeAnswerer.h"
#include "support/TestHost.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The first notice means that no usable host text was obtained. The second means that a host text
// was there but connecting to it failed, or that the connection was lost later.
const QString ipFailure = QStringLiteral("服务器IP获取失败，请确认网络是否畅通并重启本软件！");
const QString connectFailure = QStringLiteral("服务器连接失败，请确认网络是否畅通并重启本软件！");

enum class Listener { None, Accepts, AcceptsAndCloses };

// The title is expected both in the label and as the window title. serveAddressFile is called
// without a check, so it must be set even when it serves nothing.
struct StartupCase {
    const char *name;
    std::function<void(FakeWebSite &)> serveAddressFile;
    Listener listener;
    QString title;
    bool red;
    QStringList notices;
};

// Starts LoginWindow against the site and the listener, and waits until start-up is over.
void runCase(const StartupCase &c)
{
    SCOPED_TRACE(c.name);
    FakeWebSite site(testHost());
    ASSERT_TRUE(site.isListening());
    c.serveAddressFile(site);
    qputenv("DIALVPS_CA_FILE", site.caFile().toLocal8Bit());
    std::optional<FakeService> service;
    if (c.listener != Listener::None) {
        service.emplace(testHost());
        ASSERT_TRUE(service->isListening());
    }

    NoticeAnswerer answerer;
    AppContext context;
    context.settings.serviceWebBase = QString::fromLatin1(site.baseUrl());
    context.endProgram = [](int) { FAIL() << "start-up must not end the program"; };
    QPointer<LoginWindow> login = makeLoginWindow(context);
    login->show();
    login->activateWindow();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return control<QLabel>(login, "标签_标题")->text() != QStringLiteral("正在连接服务器"); },
                        30000));
    if (c.listener == Listener::AcceptsAndCloses) {
        ASSERT_TRUE(service->waitForClient());
        service->closeClient();
    }
    ASSERT_TRUE(answerer.waitForNotices(c.notices.size(), 5000));
    QTest::qWait(50);

    const QLabel *title = control<QLabel>(login, "标签_标题");
    EXPECT_EQ(title->text(), c.title);
    EXPECT_EQ(login->windowTitle(), c.title);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), c.red ? QColor(255, 0, 0) : QColor(Qt::white));
    if (c.title == QStringLiteral("登录")) {
        EXPECT_EQ(title->width(), 27);
    }
    EXPECT_EQ(answerer.texts(), c.notices);
    for (const QString &title : answerer.titles())
        EXPECT_EQ(title, QStringLiteral("提示"));
    EXPECT_EQ(context.state.programVersion, programVersion);
    delete login;
}

TEST(Startup, OutcomesAgainstRealPeers)
{
    const QByteArray host = testHost().toLatin1();
    const QString connected = QStringLiteral("登录");
    const QString failed = QStringLiteral("服务器连接失败");
    // The text is cut at its first zero byte and otherwise used as it is: host, zero, "junk"
    // connects, while a leading zero leaves an empty host. Spaces and line breaks are kept and
    // make the connection fail even though a listener is there. The status code is not looked at,
    // so a 404 page is tried as a host and ends in connectFailure. The limit is 253 bytes after
    // the cut: 254 give ipFailure, but a megabyte behind a zero byte does no harm.
    const StartupCase cases[] = {
        {"empty address file",
         [](FakeWebSite &s) { s.serveFile("/ip.txt", ""); },
         Listener::Accepts,
         failed,
         true,
         {ipFailure}},
        {"an error page as the address file",
         [](FakeWebSite &s) { s.serveFile("/ip.txt", "<html><body>Not Found</body></html>", 404); },
         Listener::None,
         failed,
         true,
         {connectFailure}},
        {"no address file at all (404 page)", [](FakeWebSite &) {}, Listener::None, failed, true, {connectFailure}},
        {"a listener that accepts",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host); },
         Listener::Accepts,
         connected,
         false,
         {}},
        {"a listener that accepts and closes at once",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host); },
         Listener::AcceptsAndCloses,
         connected,
         false,
         {connectFailure}},
        {"nothing listening",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host); },
         Listener::None,
         failed,
         true,
         {connectFailure}},
        {"a zero byte ends the host",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host + '\0' + "junk"); },
         Listener::Accepts,
         connected,
         false,
         {}},
        {"a zero byte first is an empty host",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", '\0' + host); },
         Listener::Accepts,
         failed,
         true,
         {ipFailure}},
        {"a host with a line break is not trimmed",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host + "\r\n"); },
         Listener::Accepts,
         failed,
         true,
         {connectFailure}},
        {"a host with spaces is not trimmed",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", " " + host + " "); },
         Listener::Accepts,
         failed,
         true,
         {connectFailure}},
        {"a host of 253 bytes is looked up",
         [](FakeWebSite &s) { s.serveFile("/ip.txt", QByteArray(253, 'a')); },
         Listener::None,
         failed,
         true,
         {connectFailure}},
        {"a host of 254 bytes is no host",
         [](FakeWebSite &s) { s.serveFile("/ip.txt", QByteArray(254, 'a')); },
         Listener::None,
         failed,
         true,
         {ipFailure}},
        {"a 1 MB address file is no host",
         [](FakeWebSite &s) { s.serveFile("/ip.txt", QByteArray(1 << 20, 'a')); },
         Listener::None,
         failed,
         true,
         {ipFailure}},
        {"a zero byte ends a long text in time",
         [&](FakeWebSite &s) { s.serveFile("/ip.txt", host + '\0' + QByteArray(1 << 20, 'a')); },
         Listener::Accepts,
         connected,
         false,
         {}},
    };
    // A failed ASSERT leaves only runCase, so the remaining cases still run.
    for (const StartupCase &c : cases)
        runCase(c);
}

TEST(Startup, ASiteThatNeverAnswersFailsAfterTheTimeOut)
{
    // The listener would accept, so only the missing answer from the site can cause the failure.
    runCase({"silent site",
             [](FakeWebSite &s) { s.serveSilence("/ip.txt"); },
             Listener::Accepts,
             QStringLiteral("服务器连接失败"),
             true,
             {ipFailure}});
}

} // namespace
