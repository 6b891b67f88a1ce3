/*
 * Drives the server list, the console and a notice by key presses alone and checks focus,
 * selection and the requests that result. openList() and openConsole() build a window, activate it
 * and leave it in list or console, where the tests look controls up by object name. A round then
 * runs in a fixed order: give a control the focus, press keys, wait for the request with
 * received(), answer it with reply(), take the notice and wait for the control to be enabled
 * again. Later rounds reuse the same window, so skipping the last steps would upset the next one.
 */
#include "ServersFixture.h"

#include "connection/Gbk.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/KeyPresses.h"

#include <QPointer>
#include <QTest>

#include <functional>

// Keys pressed on a real keyboard (xdotool, on an X server with a window manager) reach every
// action of the server list, the console and a notice.
namespace {

// Records end in <br> and the line break after it stays with the next record. Row 1 is therefore
// requested as "\r\n2|浙江联通", as the cases below expect, while row 0 has no such prefix.
const QString catalogue = QStringLiteral(
    "1|广东电信|2核|4G|10M<br>\r\n2|浙江联通|4核|8G|20M<br>\r\n3|江苏VIP|8核|16G|50M");

class ServersKeyboardTest : public ServersTest {
protected:
    // Opens the server list on the catalogue and answers its 查询 with the account's server or not.
    void openList(bool serverFound)
    {
        // Served before the window is built, so the file is there whenever the window asks for it.
        site.serveFile("/fuwuqi.txt", toGbk(catalogue));
        list = new ServerListWindow(context);
        ASSERT_TRUE(activated(list));
        // The window sends this query without any key from the test. It has to arrive before
        // reply() so that there is a request to answer.
        ASSERT_TRUE(received("查询|用户13800138000"));
        reply(serverFound ? "查询|已找到！|广东电信|2024-05-01|2024-05-02" : "查询|未开通");
        // The search button coming back is the sign that the answer has been handled. Keys pressed
        // earlier could meet disabled controls, which Tab skips.
        ASSERT_TRUE(QTest::qWaitFor([&] { return control<QPushButton>(list, "超级按钮_查找")->isEnabled(); }));
    }

    void openConsole()
    {
        // In order: address with port, state, password, broadband account and broadband password.
        // They are set before the window is built from the context.
        context.state.serverDetails = {gbk("10.1.2.3:3389"), gbk("运行中"), gbk("Pa55"), gbk("宽带"), gbk("宽带密码1")};
        ownerWindow.show();
        console = new ServerConsoleWindow(context, &ownerWindow);
        ASSERT_TRUE(activated(console));
    }

    // Gives -1 both for no selection and for several selected rows, so a comparison with an
    // expected row also proves that it is the only one.
    int selectedRow() const
    {
        const QModelIndexList rows = control<CatalogueView>(list, "超级列表框1")->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    QWidget ownerWindow;
    // Both pointers turn null when their window is deleted, so a test can delete one and open the
    // next through the same member.
    QPointer<ServerListWindow> list;
    QPointer<ServerConsoleWindow> console;
};

TEST_F(ServersKeyboardTest, TabWalksEachWindowInReadingOrder)
{
    // The window and the order are functions because the controls they look up exist only after
    // open has run.
    struct Case {
        const char *name;
        std::function<void()> open;
        std::function<QWidget *()> window;
        std::function<QList<QWidget *>()> order;
    };
    const auto listWindow = [this] { return list.data(); };
    const auto consoleWindow = [this] { return console.data(); };
    QPointer<NoticeWindow> notice;
    // Tab enters each radio group at its checked button.
    const auto consoleOrder = [this](QRadioButton *installChoice, QRadioButton *powerChoice) {
        // Only one button of each radio group is listed, so a console has eleven Tab stops
        // whichever choices are checked.
        return QList<QWidget *>{control<LinkLabel>(console, "透明标签_远程连接地址"),
                                control<LinkLabel>(console, "透明标签_用户名"),
                                control<LinkLabel>(console, "透明标签_密码"),
                                control<LinkLabel>(console, "透明标签_宽带帐号"),
                                control<LinkLabel>(console, "透明标签_宽带密码"),
                                control<LinkLabel>(console, "透明标签_连接远程桌面"),
                                control<QPushButton>(console, "超级按钮_刷新"),
                                installChoice,
                                control<QPushButton>(console, "超级按钮_系统安装"),
                                powerChoice,
                                control<QPushButton>(console, "超级按钮_开关机")};
    };
    const Case cases[] = {
        {"server list, management row covered", [this] { openList(false); }, listWindow,
         [this] {
             return QList<QWidget *>{control<CatalogueView>(list, "超级列表框1"),
                                     control<HintField>(list, "编辑框_查找"),
                                     control<QPushButton>(list, "超级按钮_查找")};
         }},
        {"server list, management row shown", [this] { openList(true); }, listWindow,
         [this] {
             // With a server found, the management link becomes a fourth stop after the search
             // button.
             return QList<QWidget *>{control<CatalogueView>(list, "超级列表框1"),
                                     control<HintField>(list, "编辑框_查找"),
                                     control<QPushButton>(list, "超级按钮_查找"),
                                     control<LinkLabel>(list, "透明标签_操作")};
         }},
        {"server console", [this] { openConsole(); }, consoleWindow,
         [&] {
             // The choices a newly opened console has checked, with no click from the test.
             return consoleOrder(control<QRadioButton>(console, "单选框_XP32"),
                                 control<QRadioButton>(console, "单选框_开机"));
         }},
        {"server console, other choices checked",
         [this] {
             openConsole();
             // The clicks move the checks from XP32 to 764 and from 开机 to 关机, and with them the
             // points where Tab enters the groups.
             control<QRadioButton>(console, "单选框_764")->click();
             control<QRadioButton>(console, "单选框_关机")->click();
         },
         consoleWindow,
         [&] {
             return consoleOrder(control<QRadioButton>(console, "单选框_764"),
                                 control<QRadioButton>(console, "单选框_关机"));
         }},
        {"notice",
         [&] {
             // Keeps the notice open for the walk. Nothing in this test switches it back, so a
             // case added after this one would run with it off.
             notices.autoClose = false;
             notice = new NoticeWindow(QStringLiteral("提示"), QStringLiteral("已发送"));
         },
         [&] { return notice.data(); },
         [&] { return QList<QWidget *>{control<QPushButton>(notice, "超级按钮_确定")}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // An ASSERT that fails inside open returns from the helper only. Without this check the
        // loop would go on to look up controls in a window that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(tabWalks(c.window(), c.order()));
        // Each case starts with the previous window gone, including whatever that window left for
        // deferred deletion.
        delete c.window();
        runDeferredDeletes();
    }
}

TEST_F(ServersKeyboardTest, ArrowsSelectRowsAndTheMenuKeyActivatesTheSelectedRow)
{
    ASSERT_NO_FATAL_FAILURE(openList(false));
    QTableView *view = control<CatalogueView>(list, "超级列表框1");
    QMenu *menu = control<QMenu>(list, "管理");
    // With the pointer parked elsewhere, a menu that opened at the pointer would fail the position
    // checks below.
    ASSERT_TRUE(pointerAway());
    view->setFocus(Qt::TabFocusReason);
    // Real keys go to whatever holds the focus, so none is pressed until the view has it.
    ASSERT_TRUE(focusReaches(view));

    // No row selected: the Menu key does nothing; the first arrow selects the first row.
    ASSERT_TRUE(press(QStringLiteral("Menu")));
    // Nothing signals that a menu stays closed, so a fixed wait gives it time to appear wrongly.
    QTest::qWait(300);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(press(QStringLiteral("Down")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return selectedRow() == 0; }, 5000)) << selectedRow();
    // From row 0 the selection goes to 1, to 2 and back to 1, which is also the row the first case
    // below starts from.
    ASSERT_TRUE(press(QStringLiteral("Down Down Up")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return selectedRow() == 1; }, 5000)) << selectedRow();

    struct Case {
        const char *keys; // opening the menu, then choosing its item
        const char *rowKeys;
        int row;
        const char *request; // what a right click and the item send for that row
    };
    // Return straight after opening the menu, and Down before Return, must both reach the item
    // that sends 开通.
    const Case cases[] = {
        {"Menu Return", "", 1, "开通|\r\n2|浙江联通|用户13800138000"},
        {"shift+F10 Down Return", "Down", 2, "开通|\r\n3|江苏VIP|用户13800138000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // The previous round ended with a notice, so activation and focus are established afresh.
        ASSERT_TRUE(activated(list));
        view->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focusReaches(view));
        // The first case has no row keys and keeps row 1; the second moves from there to row 2.
        if (*c.rowKeys) {
            ASSERT_TRUE(press(QString::fromLatin1(c.rowKeys)));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedRow() == c.row; }, 5000)) << selectedRow();

        // The opening key is pressed on its own because the menu's position must be read while it
        // is open; the remaining keys then choose the item.
        const QStringList keys = QString::fromLatin1(c.keys).split(QLatin1Char(' '));
        ASSERT_TRUE(press(keys.first()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
        // Beside the selected row, not at the pointer in the screen's corner.
        const QRect rowRect = view->visualRect(view->model()->index(c.row, 0));
        // visualRect() is relative to the viewport, while the menu's geometry is in screen
        // coordinates.
        const QRect rowOnScreen(view->viewport()->mapToGlobal(rowRect.topLeft()), rowRect.size());
        const QRect listOnScreen(view->mapToGlobal(QPoint()), view->size());
        EXPECT_GE(menu->geometry().top(), rowOnScreen.top());
        // Eight pixels of slack below the row: for a row covering y 200 to 229, the menu's top may
        // lie from 200 to 237.
        EXPECT_LE(menu->geometry().top(), rowOnScreen.bottom() + 8);
        EXPECT_GE(menu->geometry().left(), listOnScreen.left());
        EXPECT_LE(menu->geometry().left(), listOnScreen.right());

        ASSERT_TRUE(press(keys.mid(1).join(QLatin1Char(' '))));
        EXPECT_TRUE(received(c.request));
        // Checked before the reply, since the list is disabled only while its request is
        // unanswered.
        EXPECT_FALSE(view->isEnabled());
        reply("开通|已开通过");
        ASSERT_TRUE(notices.waitForNotices(1));
        EXPECT_EQ(notices.takeTexts(), QStringList{QStringLiteral("已开通过")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isEnabled(); }));
    }
}

// The cases form a chain on one console: each starts at the button the previous one left checked,
// so their order matters. Power goes 开机, 重启, 关机, then wraps to 开机 and back to 关机. The system
// choice goes 1, 2, 4, wraps to 1 and back to 4.
TEST_F(ServersKeyboardTest, ArrowKeysMoveTheRadioChoiceThatTheButtonsSend)
{
    ASSERT_NO_FATAL_FAILURE(openConsole());
    struct Case {
        QRadioButton *from; // focused, and checked, before the keys
        const char *keys;   // a move in the group, then Tab to its button and Space
        QPushButton *button;
        const char *request;
        const char *reply;
    };
    const Case cases[] = {
        {control<QRadioButton>(console, "单选框_开机"), "Right Tab space",
         control<QPushButton>(console, "超级按钮_开关机"), "重启|reset|用户13800138000", "重启|重启成功"},
        {control<QRadioButton>(console, "单选框_重启"), "Down Tab space",
         control<QPushButton>(console, "超级按钮_开关机"), "重启|turnoff|用户13800138000", "重启|关机成功"},
        {control<QRadioButton>(console, "单选框_关机"), "Right Tab space",
         control<QPushButton>(console, "超级按钮_开关机"), "重启|start|用户13800138000", "重启|开机成功"},
        {control<QRadioButton>(console, "单选框_开机"), "Left Tab space",
         control<QPushButton>(console, "超级按钮_开关机"), "重启|turnoff|用户13800138000", "重启|关机成功"},
        {control<QRadioButton>(console, "单选框_XP32"), "Down Tab space",
         control<QPushButton>(console, "超级按钮_系统安装"), "重装|2|用户13800138000", "重装|安装中"},
        {control<QRadioButton>(console, "单选框_200332"), "Right Down Tab space",
         control<QPushButton>(console, "超级按钮_系统安装"), "重装|4|用户13800138000", "重装|安装中"},
        {control<QRadioButton>(console, "单选框_764"), "Right Tab space",
         control<QPushButton>(console, "超级按钮_系统安装"), "重装|1|用户13800138000", "重装|安装中"},
        {control<QRadioButton>(console, "单选框_XP32"), "Up Tab space",
         control<QPushButton>(console, "超级按钮_系统安装"), "重装|4|用户13800138000", "重装|安装中"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        ASSERT_TRUE(activated(console));
        // Stops the chain here if an earlier move ended on another button, rather than sending a
        // misleading request.
        ASSERT_TRUE(c.from->isChecked());
        c.from->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focusReaches(c.from));
        ASSERT_TRUE(press(QString::fromLatin1(c.keys)));
        EXPECT_TRUE(received(c.request));
        reply(c.reply);
        ASSERT_TRUE(notices.waitForNotices(1));
        // Empties the list so that the next round waits for its own notice.
        notices.takeTexts();
        // A button still disabled would be skipped by the next round's Tab, and Space would land
        // elsewhere.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.button->isEnabled(); }));
    }
}

} // namespace
