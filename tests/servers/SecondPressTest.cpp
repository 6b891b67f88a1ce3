/*
 * Checks controls that send a request against a repeated key, using synthetic QTest events rather
 * than real key presses. Each test opens one window and feeds a table of cases to run(), which
 * plays a case from first press to restored focus. The cases share that window, so run() ends only
 * when the answer is in, the notice is taken and the control is enabled again.
 */
#include "ServersFixture.h"

#include "connection/Gbk.h"
#include "servers/CatalogueView.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

// While a control that sends waits for its answer, a second press of its key sends nothing and
// lands on no other control; once the answer is in, the focus is back on the control.

namespace {
// The first press need not be a key: the list case triggers the menu's action directly. For the
// reply "重启|开机成功" the expected notice is "开机成功".
struct PressCase {
    const char *name;
    std::function<QWidget *()> control;
    std::function<void()> press; // the first press, on the focused control
    Qt::Key secondKey;
    const char *request;
    const char *reply; // its notice text follows the first "|"
};

// run() expects an active window, an enabled control and no request still waiting.
class SecondPressTest : public ServersTest {
protected:
    // Presses as the case says, then the second key where the focus is, then answers.
    void run(const PressCase &c, QWidget *window)
    {
        SCOPED_TRACE(c.name);
        QWidget *control = c.control();
        // Set explicitly, because the closing check compares the final focus with this control.
        control->setFocus();
        c.press();
        ASSERT_TRUE(received(c.request));
        EXPECT_FALSE(control->isEnabled());
        // Qt hands the focus of a control being disabled to the next one in the Tab order, where a
        // second key would set off something else. The focus must rest on the window itself.
        EXPECT_EQ(window->focusWidget(), window); // no control
        // Sent to the focus widget, not to the control, because that is where a user's key would
        // go.
        QTest::keyClick(window->focusWidget(), c.secondKey);
        reply(c.reply);
        ASSERT_TRUE(notices.waitForNotices(1));
        EXPECT_EQ(notices.takeTexts(), QStringList{QString::fromUtf8(c.reply).section(QLatin1Char('|'), 1)});
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->isEnabled(); }));
        // Checked after the answer, so a request the second key caused at once or held back until
        // then would show.
        EXPECT_TRUE(receivedNothing());
        EXPECT_EQ(window->focusWidget(), control);
    }
};

TEST_F(SecondPressTest, ServerListActivationAndManagement)
{
    site.serveFile("/fuwuqi.txt", toGbk(QStringLiteral("1|广东电信|2核|4G|10M<br>\r\n2|浙江联通|4核|8G|20M")));
    QPointer<ServerListWindow> window = new ServerListWindow(context);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(received("查询|用户13800138000"));
    reply("查询|已找到！|广东电信|2024-05-01|2024-05-02");
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QPushButton>(window, "超级按钮_查找")->isEnabled(); }));
    // The menu's action needs a selected row; row 0 gives the "1|广东电信" in the first request.
    control<CatalogueView>(window, "超级列表框1")->selectRow(0);

    // The key is captured by value because the parameter is gone by the time run() calls the
    // returned function.
    const auto pressLink = [&](Qt::Key key) {
        return [&window, key] { QTest::keyClick(control<LinkLabel>(window, "透明标签_操作"), key); };
    };
    const PressCase cases[] = {
        {"the list's menu item, then Enter", [&] { return control<CatalogueView>(window, "超级列表框1"); },
         [&] { control<QAction>(window, "开通选中的服务器类型")->trigger(); }, Qt::Key_Return,
         "开通|1|广东电信|用户13800138000", "开通|您已经开通了一台服务器"},
        {"Enter on the management link", [&] { return control<LinkLabel>(window, "透明标签_操作"); },
         pressLink(Qt::Key_Return), Qt::Key_Return, "管理|用户13800138000", "管理|您还没有开通服务器"},
        {"Space on the management link", [&] { return control<LinkLabel>(window, "透明标签_操作"); },
         pressLink(Qt::Key_Space), Qt::Key_Space, "管理|用户13800138000", "管理|您还没有开通服务器"},
    };
    for (const PressCase &c : cases) {
        ASSERT_NO_FATAL_FAILURE(run(c, window));
        // A line edit entered through the Tab order selects its text, so a selection here would
        // show that the focus had passed through the search field.
        EXPECT_FALSE(control<HintField>(window, "编辑框_查找")->hasSelectedText());
    }
}

TEST_F(SecondPressTest, ConsoleOperations)
{
    context.state.serverDetails = {gbk("10.1.2.3:3389"), gbk("运行中"), gbk("Pa55"), QByteArray(), QByteArray()};
    QWidget owner;
    owner.show();
    QPointer<ServerConsoleWindow> console = new ServerConsoleWindow(context, &owner);
    console->show();
    console->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));

    const auto press = [](QPushButton *button, Qt::Key key) { return [button, key] { QTest::keyClick(button, key); }; };
    // No radio button is touched, so the requests carry the initial choices: start for power and 1
    // for the system.
    const PressCase cases[] = {
        {"Space on 开关机", [&] { return control<QPushButton>(console, "超级按钮_开关机"); },
         press(control<QPushButton>(console, "超级按钮_开关机"), Qt::Key_Space), Qt::Key_Space,
         "重启|start|用户13800138000", "重启|开机成功"},
        {"Enter on 系统安装", [&] { return control<QPushButton>(console, "超级按钮_系统安装"); },
         press(control<QPushButton>(console, "超级按钮_系统安装"), Qt::Key_Return), Qt::Key_Return,
         "重装|1|用户13800138000", "重装|安装中"},
        {"Enter on 刷新", [&] { return control<QPushButton>(console, "超级按钮_刷新"); },
         press(control<QPushButton>(console, "超级按钮_刷新"), Qt::Key_Return), Qt::Key_Return, "截图|用户13800138000",
         "截图|无法截图"},
    };
    for (const PressCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(run(c, console));
    // Deleted before owner, which the console was given, goes out of scope.
    delete console;
}
} // namespace
