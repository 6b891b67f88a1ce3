#include "ServersFixture.h"

#include "account/LoginWindow.h"
#include "app/ServerListHandOff.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "servers/CatalogueModel.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"
#include "support/Typing.h"
#include "support/WindowClick.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {
// Rows end at "<br>", so the CR LF behind it becomes the start of the next row: the ID of the
// second row is "\r\n2", not "2". The tests below rely on these bytes being kept, though the list
// does not show them.
const QString catalogue = QStringLiteral(
    "1|广东电信|2核|4G|10M<br>\r\n2|浙江联通|4核|8G|20M<br>\r\n3|江苏VIP|8核|16G|50M");
const QString waitingForAccount = QStringLiteral("获取用户信息中...");
const QString activatePrompt = QStringLiteral(
    "请选择您要的拨号服务器，选中后右键开通，如果您已经开通了但没有显示，请重启本软件！");
const QString activating = QStringLiteral("正在开通服务器中，请勿关闭软件！");
const char *activated = "开通成功，请在管理中心安装您需要的系统！";

class ServerListTest : public ServersTest {
protected:
    // Opens the window on the catalogue file and waits until it has loaded it and sent 查询.
    void open(const QString &file = catalogue)
    {
        // The file must be in place before the window is activated, because activation starts the
        // fetch.
        site.serveFile("/fuwuqi.txt", toGbk(file));
        window = new ServerListWindow(context);
        window->move(0, 0);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(received("查询|用户13800138000"));
    }

    // Opens the window and answers its 查询 with "已找到！" or not.
    void openAnswered(bool found)
    {
        open();
        reply(found ? "查询|已找到！|广东电信|2024-05-01|2024-05-02" : "查询|未开通");
        ASSERT_TRUE(QTest::qWaitFor([&] { return searchButton()->isEnabled(); }));
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < rows().rowCount(); ++row)
            texts.append(rows().index(row, column).data().toString());
        return texts;
    }

    QPushButton *searchButton() const { return control<QPushButton>(window, "超级按钮_查找"); }
    LinkLabel *manageLink() const { return control<LinkLabel>(window, "透明标签_操作"); }
    CatalogueView *list() const { return control<CatalogueView>(window, "超级列表框1"); }
    // The rows that the list shows.
    const CatalogueModel &rows() const
    {
        const auto *model = qobject_cast<const CatalogueModel *>(list()->model());
        if (!model)
            throw std::runtime_error("the list shows no catalogue rows");
        return *model;
    }
    void selectRow(int row) { list()->selectRow(row); }

    bool coverShown() const { return control<QWidget>(window, "图片框_管理中心")->isVisible(); }
    QString coverText() const { return control<QLabel>(window, "透明标签_管理中心")->text(); }

    // Several tests delete the window themselves, and this pointer then turns null instead of
    // dangling.
    QPointer<ServerListWindow> window;
};

TEST_F(ServerListTest, LoadsTheCatalogueAndAsksForTheAccountsServer)
{
    open();
    EXPECT_EQ(control<QLabel>(window, "透明标签_标题")->text(), QStringLiteral("服务器列表获取完成"));
    // The list shows each row on one line; the field keeps its bytes.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(rows().field(1, 0), gbk("\r\n2"));
    EXPECT_EQ(column(4), (QStringList{QStringLiteral("10M"), QStringLiteral("20M"), QStringLiteral("50M")}));
    EXPECT_EQ(context.state.catalogueRows,
              gbk("1|广东电信|2核|4G|10M\r\n2|浙江联通|4核|8G|20M\r\n3|江苏VIP|8核|16G|50M"));
    EXPECT_FALSE(searchButton()->isEnabled());
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(coverText(), waitingForAccount);
    EXPECT_TRUE(notices.texts().isEmpty());
}

TEST_F(ServerListTest, QueryRepliesUncoverTheRowOrPromptForActivation)
{
    struct Case {
        const char *reply;
        bool covered;
        QStringList values; // type, activation time, expiry time
    };
    const Case cases[] = {
        {"查询|已找到！|广东电信 2核|2024-05-01 10:00|2024-05-02 10:00",
         false,
         {QStringLiteral("广东电信 2核"), QStringLiteral("2024-05-01 10:00"), QStringLiteral("2024-05-02 10:00")}},
        {"查询|已找到！|<b>x</b>", false, {QStringLiteral("<b>x</b>"), {}, {}}},
        {"查询|没有找到", true, {{}, {}, {}}},
        {"查询", true, {{}, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        open();
        reply(c.reply);
        ASSERT_TRUE(QTest::qWaitFor([&] { return searchButton()->isEnabled(); }));
        EXPECT_EQ(coverShown(), c.covered);
        EXPECT_EQ(coverText(), c.covered ? activatePrompt : waitingForAccount);
        EXPECT_EQ((QStringList{control<QLabel>(window, "透明标签_服务器类型")->text(),
                               control<QLabel>(window, "透明标签_开通时间")->text(),
                               control<QLabel>(window, "透明标签_到期时间")->text()}),
                  c.values);
        EXPECT_EQ(control<QLabel>(window, "透明标签_服务器类型")->textFormat(), Qt::PlainText);
        EXPECT_TRUE(notices.texts().isEmpty());
        delete window;
    }
}

TEST_F(ServerListTest, AnUncoveredRowStaysUncovered)
{
    openAnswered(true);
    reply("查询|没有找到");
    ASSERT_TRUE(QTest::qWaitFor([&] { return coverText() == activatePrompt; }));
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(control<QLabel>(window, "透明标签_服务器类型")->text(), QStringLiteral("广东电信"));
}

TEST_F(ServerListTest, AnUnreadableCatalogueIsReportedAndNothingIsSent)
{
    for (const QByteArray &body : {QByteArray(), QByteArray("\0"
                                                            "1|A|a|b|c",
                                                            10)}) {
        SCOPED_TRACE(body.size());
        site.serveFile("/fuwuqi.txt", body);
        window = new ServerListWindow(context);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(notices.waitForNotices(1));
        EXPECT_EQ(notices.takeTexts(),
                  QStringList{QStringLiteral("服务器列表获取失败，请确认网络是否畅通并重启本软件！")});
        EXPECT_EQ(control<QLabel>(window, "透明标签_标题")->text(), QStringLiteral("服务器列表获取失败"));
        EXPECT_FALSE(searchButton()->isEnabled());
        EXPECT_EQ(rows().rowCount(), 0);
        EXPECT_TRUE(context.state.catalogueRows.isEmpty());
        EXPECT_TRUE(receivedNothing());
        delete window;
    }
}

TEST_F(ServerListTest, AWindowGoneDuringTheCatalogueFetchStillReportsTheFailure)
{
    // An unreadable catalogue, slow enough that the window goes while the fetch waits.
    site.serveDrip("/fuwuqi.txt", QByteArray("\0slow", 5), 100);
    window = new ServerListWindow(context);
    QTimer deleter;
    QObject::connect(&deleter, &QTimer::timeout, [&] {
        // Waits until the site has seen the request, so that the window is deleted in the middle
        // of the fetch and not before it. Later ticks delete a null pointer, which does nothing.
        if (!site.requests().isEmpty())
            delete window;
    });
    deleter.start(10);
    window->show();
    window->activateWindow();
    // The notice must come although the window that started the fetch is gone, so it cannot depend
    // on that window.
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("服务器列表获取失败，请确认网络是否畅通并重启本软件！")});
    EXPECT_TRUE(receivedNothing());
}

TEST_F(ServerListTest, SearchingWithoutACatalogueIsReported)
{
    window = new ServerListWindow(context); // never activated: nothing loaded, the button still enabled
    searchButton()->click();
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_EQ(notices.texts(), QStringList{QStringLiteral("服务器列表获取失败，请确认网络是否畅通并重启本软件！")});
    EXPECT_EQ(control<QLabel>(window, "透明标签_标题")->text(), QStringLiteral("服务器列表获取失败"));
}

TEST_F(ServerListTest, SearchNarrowsTheListThenTheHintListsAllAgain)
{
    openAnswered(false);
    HintField *field = control<HintField>(window, "编辑框_查找");
    typeText(field, QStringLiteral("联通"));
    searchButton()->click();
    EXPECT_EQ(column(1), QStringList{QStringLiteral("浙江联通")});
    EXPECT_EQ(field->text(), QString());
    EXPECT_TRUE(searchButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->showsHint(); }));

    searchButton()->click();
    // Rows found by a search carry no CR LF.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    QTest::keyClicks(field, QStringLiteral("vip"));
    searchButton()->click();
    EXPECT_EQ(column(1), QStringList{QStringLiteral("江苏VIP")});
    EXPECT_TRUE(notices.texts().isEmpty());
}

TEST_F(ServerListTest, RightClickSelectsTheRowAndTheMenuSendsItsIdAndType)
{
    openAnswered(false);
    QWidget *viewport = list()->viewport();
    const QPoint onSecondRow = list()->visualRect(rows().index(1, 1)).center();
    movePointerTo(viewport, onSecondRow);
    QTest::mousePress(viewport, Qt::RightButton, {}, onSecondRow);
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, onSecondRow, viewport->mapToGlobal(onSecondRow));
    QApplication::sendEvent(viewport, &menuRequest);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, onSecondRow);

    QMenu *menu = control<QMenu>(window, "管理");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->pos(), viewport->mapToGlobal(onSecondRow) + QPoint(3, 3));
    clickThroughTheWindowSystem(menu, menu->actionGeometry(control<QAction>(window, "开通选中的服务器类型")).center());

    // The ID goes out with the CR LF that the catalogue file gave it.
    EXPECT_TRUE(received("开通|\r\n2|浙江联通|用户13800138000"));
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(coverText(), activating);
}

TEST_F(ServerListTest, TheMenuItemWithoutASelectionDoesNothing)
{
    openAnswered(false);
    control<QAction>(window, "开通选中的服务器类型")->trigger();
    EXPECT_TRUE(receivedNothing());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(coverText(), activatePrompt);
}

TEST_F(ServerListTest, ActivationRepliesEnableTheListAfterTheirNotice)
{
    struct Case {
        const char *reply;
        QString notice;
        const char *query; // sent after the notice, or nullptr
        QString cover;
    };
    const Case cases[] = {
        {"开通|您已经开通了一台服务器", QStringLiteral("您已经开通了一台服务器"), nullptr, activating},
        {"开通|开通成功，请在管理中心安装您需要的系统！", QString::fromUtf8(activated), "查询|用户13800138000",
         QStringLiteral("正在获取已开通的服务器信息，如果长时间未返回，请重启本软件！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        openAnswered(false);
        selectRow(0);
        control<QAction>(window, "开通选中的服务器类型")->trigger();
        ASSERT_TRUE(received("开通|1|广东电信|用户13800138000"));

        bool listEnabledDuringNotice = true;
        bool sentDuringNotice = true;
        notices.whileOpen = [&](NoticeWindow &) {
            listEnabledDuringNotice = list()->isEnabled();
            sentDuringNotice = !receivedNothing();
        };
        reply(c.reply);
        ASSERT_TRUE(notices.waitForNotices(1));
        notices.whileOpen = nullptr;
        EXPECT_EQ(notices.takeTexts(), QStringList{c.notice});
        EXPECT_FALSE(listEnabledDuringNotice);
        EXPECT_FALSE(sentDuringNotice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list()->isEnabled(); }));
        if (c.query)
            EXPECT_TRUE(received(c.query));
        else
            EXPECT_TRUE(receivedNothing());
        EXPECT_EQ(coverText(), c.cover);
        delete window;
    }
}

TEST_F(ServerListTest, ManageSuccessOpensOneConsoleWithTheLatestDetails)
{
    openAnswered(true);
    QTest::mouseClick(manageLink(), Qt::LeftButton);
    EXPECT_FALSE(manageLink()->isEnabled());
    ASSERT_TRUE(received("管理|用户13800138000"));
    reply("管理|已找到！|10.1.2.3:3389|运行中|Pa55|adsl01|bbpass");
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.windows.console != nullptr; }));
    QPointer<ServerConsoleWindow> console = context.windows.console;
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->parentWidget(), window.data());
    EXPECT_FALSE(console->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(manageLink()->isEnabled());
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_远程连接地址")->text(), QStringLiteral("10.1.2.3:3389"));
    EXPECT_EQ(control<QLabel>(console, "透明标签_云服务器状态")->text(), QStringLiteral("运行中"));
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_宽带密码")->text(), QStringLiteral("bbpass"));

    QTest::mouseClick(manageLink(), Qt::LeftButton);
    ASSERT_TRUE(received("管理|用户13800138000"));
    reply("管理|已找到！|10.9.9.9:3389|已关机|New|adsl02|bb2");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return control<LinkLabel>(console, "透明标签_远程连接地址")->text() == QStringLiteral("10.9.9.9:3389");
    }));
    EXPECT_EQ(context.windows.console, console);
    EXPECT_EQ(window->findChildren<ServerConsoleWindow *>().size(), 1);
    EXPECT_EQ(control<LinkLabel>(console, "透明标签_密码")->text(), QStringLiteral("New"));
    EXPECT_TRUE(notices.texts().isEmpty());
}

TEST_F(ServerListTest, ManageRefusalIsShownAndOpensNothing)
{
    openAnswered(true);
    context.state.serverDetails.remoteAddress = "kept";
    QTest::mouseClick(manageLink(), Qt::LeftButton);
    ASSERT_TRUE(received("管理|用户13800138000"));
    reply("管理|您还没有开通服务器");
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_EQ(notices.texts(), QStringList{QStringLiteral("您还没有开通服务器")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return manageLink()->isEnabled(); }));
    EXPECT_EQ(context.windows.console, nullptr);
    EXPECT_EQ(context.state.serverDetails.remoteAddress, QByteArray("kept"));
}

TEST_F(ServerListTest, SendFailuresAreReportedAndRestoreTheControls)
{
    const QString queryFailure = QStringLiteral("管理中心获取失败，请确认网络是否畅通并重启本软件！");
    const QString activationFailure = QStringLiteral("开通信息提交失败，请确认网络是否畅通并重启本软件！");
    breakSending();
    site.serveFile("/fuwuqi.txt", toGbk(catalogue));
    window = new ServerListWindow(context);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(notices.waitForNotices(1));
    EXPECT_EQ(notices.takeTexts(), QStringList{queryFailure});
    EXPECT_FALSE(searchButton()->isEnabled());
    EXPECT_EQ(coverText(), waitingForAccount);

    selectRow(1);
    control<QAction>(window, "开通选中的服务器类型")->trigger();
    EXPECT_EQ(notices.takeTexts(), QStringList{activationFailure});
    EXPECT_EQ(coverText(), activationFailure);
    EXPECT_TRUE(list()->isEnabled());

    QTest::mouseClick(manageLink(), Qt::LeftButton);
    EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("查询失败，请确认网络是否畅通并重启本软件！")});
    EXPECT_TRUE(manageLink()->isEnabled());
}

TEST_F(ServerListTest, AQueryThatCannotFollowAnActivationIsReported)
{
    openAnswered(false);
    selectRow(2);
    control<QAction>(window, "开通选中的服务器类型")->trigger();
    ASSERT_TRUE(received("开通|\r\n3|江苏VIP|用户13800138000"));
    breakSending();
    reply("开通|开通成功，请在管理中心安装您需要的系统！");
    ASSERT_TRUE(notices.waitForNotices(2));
    EXPECT_EQ(notices.texts(), (QStringList{QString::fromUtf8(activated),
                                            QStringLiteral("管理中心获取失败，请确认网络是否畅通并重启本软件！")}));
    EXPECT_EQ(coverText(), activating);
    EXPECT_TRUE(list()->isEnabled());
}

TEST_F(ServerListTest, OpeningHidesLoginAndClosingEndsBoth)
{
    site.serveFile("/ip.txt", testHost().toUtf8());
    QPointer<LoginWindow> login = makeLoginWindow(context);
    login->show();
    login->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QLabel>(login, "标签_标题")->text() == QStringLiteral("登录"); }));

    window = openServerListWindow(context);
    EXPECT_TRUE(login->isHidden());
    EXPECT_EQ(context.windows.serverList, window);
    control<QPushButton>(window, "超级按钮_关闭")->click();
    runDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    runDeferredDeletes(); // LoginWindow goes once the list has gone
    EXPECT_TRUE(login.isNull());
}

} // namespace
