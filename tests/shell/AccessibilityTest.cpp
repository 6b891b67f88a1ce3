#include "account/LoginWindow.h"
#include "account/RegisterWindow.h"
#include "app/Startup.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "shell/Notice.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// What a screen reader is told about the controls, through Qt's accessibility interfaces.
namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void press(QObject *object)
{
    accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST(Accessibility, TheLoginWindowItsFieldsAndLinks)
{
    NoticeAnswerer answerer;
    AppContext context(Settings{QStringLiteral("https://127.0.0.1:1"), QStringLiteral("https://127.0.0.1/site")});
    std::unique_ptr<LoginWindow> login(makeLoginWindow(context));

    QAccessibleInterface *window = accessible(login.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("正在连接服务器"));

    EXPECT_EQ(accessible(control<QPushButton>(login.get(), "超级按钮_关闭"))->text(QAccessible::Name),
              QStringLiteral("关闭"));
    EXPECT_EQ(accessible(control<QPushButton>(login.get(), "超级按钮_最小化"))->text(QAccessible::Name),
              QStringLiteral("最小化"));

    // A field read while its hint stands in it, then with text: named by the hint, its value
    // its own text only, a password field a password field throughout, its text never read.
    struct Field {
        HintField *field;
        QString hint;
        bool password;
    };
    for (const Field &f : {Field{control<HintField>(login.get(), "编辑框_手机号码"), QStringLiteral("手机号码"), false},
                           Field{control<HintField>(login.get(), "编辑框_密码"), QStringLiteral("密码"), true}}) {
        SCOPED_TRACE(f.hint.toStdString());
        for (const QString &typed : {QString(), QStringLiteral("s1")}) {
            if (!typed.isEmpty())
                QTest::sendKeyEvent(QTest::KeyAction::Click, f.field, Qt::Key_unknown, typed, Qt::NoModifier);
            QAccessibleInterface *item = accessible(f.field);
            const QString readable = f.password ? QString() : typed;
            EXPECT_EQ(item->role(), QAccessible::EditableText);
            EXPECT_EQ(item->text(QAccessible::Name), f.hint);
            EXPECT_EQ(item->state().passwordEdit, f.password);
            EXPECT_EQ(item->text(QAccessible::Value), readable);
            ASSERT_NE(item->textInterface(), nullptr);
            EXPECT_EQ(item->textInterface()->text(0, item->textInterface()->characterCount()), readable);
        }
    }

    struct Link {
        LinkLabel *label;
        QString name;
    };
    for (const Link &link :
         {Link{control<LinkLabel>(login.get(), "标签_注册"), QStringLiteral("立即注册")},
          Link{control<LinkLabel>(login.get(), "标签_找回"), QStringLiteral("找回密码")},
          Link{control<LinkLabel>(login.get(), "超级链接框1"), QStringLiteral("网站：https://127.0.0.1/site")}}) {
        QAccessibleInterface *item = accessible(link.label);
        EXPECT_EQ(item->role(), QAccessible::Link) << link.name.toStdString();
        EXPECT_EQ(item->text(QAccessible::Name), link.name);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    press(control<LinkLabel>(login.get(), "标签_注册"));
    EXPECT_TRUE(context.windows.registration) << "pressing the link does what its click does";
}

TEST(Accessibility, ConsoleValuesAreButtonsNamedForWhatTheyCopy)
{
    AppContext context;
    context.state.serverDetails = {"10.1.2.3:3389", QByteArray(), "Pa55word", QByteArray(), "secret2"};
    QWidget owner;
    auto *console = new ServerConsoleWindow(context, &owner);
    const struct {
        LinkLabel *value;
        QString name;
    } values[] = {
        {control<LinkLabel>(console, "透明标签_远程连接地址"), QStringLiteral("复制远程连接地址")},
        {control<LinkLabel>(console, "透明标签_用户名"), QStringLiteral("复制用户名")},
        {control<LinkLabel>(console, "透明标签_密码"), QStringLiteral("复制密码")},
        {control<LinkLabel>(console, "透明标签_宽带帐号"), QStringLiteral("复制宽带帐号")},
        {control<LinkLabel>(console, "透明标签_宽带密码"), QStringLiteral("复制宽带密码")},
    };
    for (const auto &v : values) {
        QAccessibleInterface *item = accessible(v.value);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), v.name);
    }
    press(control<LinkLabel>(console, "透明标签_密码"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pa55word"));
}

TEST(Accessibility, ANoticeIsAnAlertThatCarriesItsWholeText)
{
    AppContext context;
    NoticeAnswerer answerer;
    const QString text = QString(2000, QChar(0x957F));
    QAccessible::Role role = QAccessible::NoRole;
    QString description;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        role = accessible(&notice)->role();
        description = accessible(&notice)->text(QAccessible::Description);
    };
    showNotice(context, text);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(description, text);
}

} // namespace
