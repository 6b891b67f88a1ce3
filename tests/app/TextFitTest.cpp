#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/DispatchReply.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/HintField.h"
#include "shell/NoticeWindow.h"
#include "support/ClippedText.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"
#include "support/TestHost.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Every window in each of its states, holding the texts it can be given (the longest the service
// can send in each value), shows every text whole at the scale the program runs at (--scale=F):
// nothing is cut (support/ClippedText).
namespace {

// A service text of the given length: Chinese, Latin, digits and spaces, as replies mix them.
QString serviceText(int length, const QString &start = QString())
{
    QString text = start;
    while (text.size() < length)
        text += QStringLiteral("服务器维护中，请稍后再试 Windows 2003 x64 到期2026-12-17 23:59:59 ");
    return text.left(length);
}

QByteArray reply(const QStringList &fields)
{
    return toGbk(fields.join(QLatin1Char('|')));
}

// The texts each of the window's controls can be given, one state after another, and what is cut
// in each state, named by the state.
class TextFit : public ::testing::Test {
protected:
    // Shows the window, then runs each state on it and collects what is cut.
    void walk(QWidget &window, const std::vector<std::pair<QString, std::function<void()>>> &states)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_DOUBLE_EQ(window.devicePixelRatio(),
                         qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        for (const auto &[name, enter] : states) {
            enter();
            QCoreApplication::processEvents();
            for (const QString &line : clippedTexts(window, secrets))
                clipped.append(name + QStringLiteral(": ") + line);
        }
    }

    // One state per text that a control can be given.
    static std::vector<std::pair<QString, std::function<void()>>> captions(QWidget *control, const QStringList &texts)
    {
        std::vector<std::pair<QString, std::function<void()>>> states;
        for (const QString &text : texts)
            states.emplace_back(text, [control, text] { control->setProperty("text", text); });
        return states;
    }

    void TearDown() override
    {
        EXPECT_TRUE(clipped.isEmpty()) << "cut at scale " << qgetenv("QT_SCALE_FACTOR").toStdString() << ":\n"
                                       << clipped.join(QLatin1Char('\n')).toStdString();
    }

    const QSet<QString> secrets{QStringLiteral("透明标签_密码"), QStringLiteral("透明标签_宽带密码")};
    NoticeAnswerer notices; // closes the notice of the server list's catalogue fetch, which fails
    AppContext context{
        Settings{QStringLiteral("https://" DIALVPS_TEST_HOST ":9"), QStringLiteral("https://127.0.0.1:19443")}};
    QStringList clipped;
};

TEST_F(TextFit, LoginWindow)
{
    LoginWindow window(context);
    auto states = captions(control<QLabel>(&window, "标签_标题"),
                           {QStringLiteral("正在连接服务器"), QStringLiteral("服务器连接失败"),
                            QStringLiteral("登录")});
    states.emplace_back(QStringLiteral("filled"), [&] {
        QTest::keyClicks(control<HintField>(&window, "编辑框_手机号码"), QStringLiteral("13800138000"));
        QTest::keyClicks(control<HintField>(&window, "编辑框_密码"), QStringLiteral("abcdefgh123456"));
        control<QPushButton>(&window, "超级按钮_登录")->setText(QStringLiteral("登录中,请稍侯..."));
    });
    walk(window, states);

    // The site link's address is a setting: a long one.
    context.settings.siteLinkAddress = QStringLiteral("https://") + QString(300, QLatin1Char('w'))
                                       + QStringLiteral(".example/");
    LoginWindow longLink(context);
    walk(longLink, {{QStringLiteral("long site link"), [] {}}});
}

TEST_F(TextFit, RegisterAndRecoverWindows)
{
    LoginWindow login(context);
    RegisterWindow registration(context, &login);
    auto states = captions(control<QPushButton>(&registration, "超级按钮_发送验证码"),
                           {QStringLiteral("正在发送"), QStringLiteral("已发送")});
    states.emplace_back(QStringLiteral("filled"), [&] {
        QTest::keyClicks(control<HintField>(&registration, "编辑框_手机号码"), QStringLiteral("13800138000"));
        QTest::keyClicks(control<HintField>(&registration, "编辑框_验证码"), QStringLiteral("123456"));
        QTest::keyClicks(control<HintField>(&registration, "编辑框_密码"), QStringLiteral("abcdefgh123456"));
        QTest::keyClicks(control<HintField>(&registration, "编辑框_确认密码"), QStringLiteral("abcdefgh123456"));
        control<QPushButton>(&registration, "超级按钮_注册")->setText(QStringLiteral("注册中,请稍侯..."));
    });
    walk(registration, states);

    RecoverWindow recovery(context, &login);
    walk(recovery, captions(control<QPushButton>(&recovery, "超级按钮_发送验证码"),
                            {QStringLiteral("已发送"), QStringLiteral("发送验证码")}));
}

TEST_F(TextFit, Notices)
{
    notices.autoClose = false; // the notices below stay open while they are looked at
    // The last: an address with nowhere to break it, wider than the notice.
    for (const QString &text :
         {QStringLiteral("已找到！"), serviceText(300), serviceText(2000),
          QStringLiteral("请访问https://") + QString(120, QLatin1Char('w')) + QStringLiteral(".example/")}) {
        NoticeWindow notice(QStringLiteral("提示"), text);
        walk(notice, {{QStringLiteral("notice of %1 characters").arg(text.size()), [] {}}});
    }
}

TEST_F(TextFit, ServerListAndConsole)
{
    auto *list = new ServerListWindow(context);
    const std::unique_ptr<ServerListWindow> owned(list);
    auto states = captions(control<QLabel>(list, "透明标签_标题"),
                           {QStringLiteral("服务器列表获取中..."), QStringLiteral("服务器列表获取失败"),
                            QStringLiteral("服务器列表获取完成")});
    const auto covers =
        captions(control<QLabel>(list, "透明标签_管理中心"),
                 {QStringLiteral("获取用户信息中..."),
                  QStringLiteral("请选择您要的拨号服务器，选中后右键开通，如果您已经开通了但没有显示，请重启本软件！"),
                  QStringLiteral("正在开通服务器中，请勿关闭软件！"),
                  QStringLiteral("开通信息提交失败，请确认网络是否畅通并重启本软件！"),
                  QStringLiteral("正在获取已开通的服务器信息，如果长时间未返回，请重启本软件！")});
    states.insert(states.end(), covers.begin(), covers.end());
    states.emplace_back(QStringLiteral("catalogue"), [&] {
        list->showCatalogue(toGbk(QStringLiteral("1|香港 Windows 2003|2核|4G|10M<br>2|") + serviceText(200)
                                  + QStringLiteral("|8核|16G|100M")));
    });
    states.emplace_back(QStringLiteral("search filled"),
                        [&] { QTest::keyClicks(control<HintField>(list, "编辑框_查找"), QStringLiteral("HongKong")); });
    states.emplace_back(QStringLiteral("查询 found, longest values"), [&] {
        dispatchReply(context, reply({QStringLiteral("查询"), QStringLiteral("已找到！"), serviceText(2000),
                                      serviceText(2000, QStringLiteral("2026-12-17 ")),
                                      serviceText(2000, QStringLiteral("\r\n"))}));
    });
    walk(*list, states);

    // 管理 opens the console with the longest details.
    dispatchReply(context,
                  reply({QStringLiteral("管理"), QStringLiteral("已找到！"),
                         serviceText(2000, QStringLiteral("192.168.1.1:3389 ")), serviceText(2000),
                         serviceText(2000, QStringLiteral("Pa55word")), serviceText(2000, QStringLiteral("\r\n")),
                         serviceText(2000, QStringLiteral("secret"))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.windows.console != nullptr; }));
    ServerConsoleWindow *console = context.windows.console;
    walk(*console,
         {{QStringLiteral("details"), [] {}},
          {QStringLiteral("screenshot waiting"),
           [&] {
               dispatchReply(context, reply({QStringLiteral("截图"), QStringLiteral("0"),
                                             QStringLiteral("正在传输最新快照，请稍等...")}));
           }},
          {QStringLiteral("screenshot refused, longest text"),
           [&] { dispatchReply(context, reply({QStringLiteral("截图"), QStringLiteral("0"), serviceText(2000)})); }},
          {QStringLiteral("installing"),
           [&] { control<QPushButton>(console, "超级按钮_系统安装")->setText(QStringLiteral("正在安装")); }}});
}

} // namespace
