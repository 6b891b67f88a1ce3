#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/Startup.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/Notice.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// Every window the client opens over another is that window's transient child, which the window
// system keeps over its owner and places: WM_TRANSIENT_FOR on X, xdg_toplevel.set_parent on
// Wayland, the owner window on Windows.
namespace {

QWindow *transientParentOf(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
}

// The login window and the server list, shown, the list's notice about its catalogue answered: the
// site's address has a scheme that no fetch speaks, so that the fetch fails at once.
struct OpenClient {
    AppContext context;
    QPointer<LoginWindow> login = makeLoginWindow(context);
    QPointer<ServerListWindow> list = new ServerListWindow(context);

    OpenClient()
    {
        context.settings.serviceWebBase = QStringLiteral("unspoken://catalogue");
        context.startUp = [](QLabel &) {}; // no service to reach
        login->show();
        list->move(login->geometry().topRight() + QPoint(40, 0));
        NoticeAnswerer catalogueNotice;
        list->show();
        list->activateWindow();
        EXPECT_TRUE(catalogueNotice.waitForNotices(1));
    }
    ~OpenClient()
    {
        delete list.data();
        delete login.data();
    }
};

bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The owner of the notice with the text that opens while the client shows what the case sets up
// (the list's own notices about its catalogue come and go meanwhile).
QWindow *noticeOwner(AppContext &context, const QString &text)
{
    NoticeAnswerer answerer;
    QWindow *owner = nullptr;
    bool seen = false;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        if (control<QLabel>(&notice, "透明标签_内容")->text() != text)
            return;
        owner = transientParentOf(&notice);
        seen = true;
    };
    showNotice(context, text);
    EXPECT_TRUE(seen) << "no notice opened";
    return owner;
}

TEST(OwnedWindows, EveryWindowOpenedOverAnotherIsItsTransientChild)
{
    struct Case {
        const char *name;
        std::function<QWidget *(OpenClient &)> opener;
        std::function<QWidget *(OpenClient &, QWidget *opener)> open;
    };
    const Case cases[] = {
        {"registration over login", [](OpenClient &c) { return c.login.data(); },
         [](OpenClient &c, QWidget *opener) { return new RegisterWindow(c.context, opener); }},
        {"recovery over login", [](OpenClient &c) { return c.login.data(); },
         [](OpenClient &c, QWidget *opener) { return new RecoverWindow(c.context, opener); }},
        {"console over the list", [](OpenClient &c) { return c.list.data(); },
         [](OpenClient &c, QWidget *) {
             c.list->openConsole();
             return c.context.windows.console.data();
         }},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        OpenClient client;
        QWidget *opener = item.opener(client);
        QWidget *opened = item.open(client, opener);
        ASSERT_NE(opened, nullptr);
        opened->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        EXPECT_EQ(transientParentOf(opened), opener->windowHandle());
        delete opened;
    }
}

TEST(OwnedWindows, ANoticeIsTheChildOfTheWindowItOpensOver)
{
    struct Case {
        const char *name;
        std::function<QWidget *(OpenClient &)> activeWindow;
    };
    const Case cases[] = {
        {"login", [](OpenClient &c) { return c.login.data(); }},
        {"server list", [](OpenClient &c) { return c.list.data(); }},
        {"registration",
         [](OpenClient &c) {
             auto *registration = new RegisterWindow(c.context, c.login);
             registration->show();
             return registration;
         }},
        {"console",
         [](OpenClient &c) {
             c.list->openConsole();
             return c.context.windows.console.data();
         }},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        OpenClient client;
        QWidget *active = item.activeWindow(client);
        ASSERT_TRUE(activate(active));
        EXPECT_EQ(noticeOwner(client.context, QStringLiteral("密码错误！")), active->windowHandle());
    }
}

// Another program has the focus: the notice opens over the window that stands over the others.
TEST(OwnedWindows, ANoticeInTheBackgroundIsTheChildOfTheUppermostWindow)
{
    OpenClient client;
    client.login->hide(); // as after the login
    client.list->openConsole();
    QWindow otherProgram;
    otherProgram.resize(100, 100);
    otherProgram.show();
    otherProgram.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(noticeOwner(client.context, QStringLiteral("密码错误！")),
              client.context.windows.console->windowHandle());
}

// A click on the login window while the notice blocks it gives the login window the focus (sway
// does so): the notice asks for it back.
TEST(OwnedWindows, FocusOnAWindowTheNoticeBlocksGoesBackToTheNotice)
{
    OpenClient client;
    ASSERT_TRUE(activate(client.login));
    std::vector<QWindow *> focusSeen;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, client.login,
                     [&](QWindow *focus) { focusSeen.push_back(focus); });
    NoticeAnswerer answerer;
    bool focusCameBack = false;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&notice));
        client.login->windowHandle()->requestActivate();
        const auto loginHadIt = [&] {
            return std::find(focusSeen.begin(), focusSeen.end(), client.login->windowHandle()) != focusSeen.end();
        };
        focusCameBack = QTest::qWaitFor([&] { return loginHadIt() && QApplication::activeWindow() == &notice; }, 3000);
    };
    showNotice(client.context, QStringLiteral("密码错误！"));
    EXPECT_TRUE(focusCameBack);
}

} // namespace
