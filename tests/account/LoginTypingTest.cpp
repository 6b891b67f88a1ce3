#include "AccountFixture.h"

#include "connection/ServiceConnection.h"
#include "support/Controls.h"
#include "support/XTool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The login entered with a real keyboard and mouse on an X server: typed, and pasted from the X11
// selection with the middle button. The outer test starts Xvfb and
// runs this program again inside it, where the inner test drives the window with xdotool.

namespace {
// Its presence is what counts, not its value; the outer test sets it to "1" for the child process.
const char innerRun[] = "DIALVPS_X11_INNER";

// Reports just whether the tool run gave a result; any output of xdotool is dropped.
bool xdotool(const QStringList &arguments)
{
    return runXTool(QStringLiteral("xdotool"), arguments).has_value();
}

class LoginTypingTest : public AccountTest {
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp, so an ordinary run builds no login window and no
        // connection for these tests.
        if (!qEnvironmentVariableIsSet(innerRun))
            GTEST_SKIP() << "runs inside the X server that LoginTypingOnX.TypedLoginReachesTheService starts";
        // A fatal assertion inside a called function leaves that function alone, so the wrapper is
        // needed to stop here as well.
        ASSERT_NO_FATAL_FAILURE(AccountTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(connectToService());
    }

    // The coordinates count from the top left corner of the login window, not of the screen.
    // Button 1 is the left and 2 the middle one.
    bool clickAt(int x, int y, int button = 1)
    {
        // Move and click go into one xdotool command, which carries them out in order, so the
        // click lands where the pointer was just put.
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(login->winId()),
                        QString::number(x), QString::number(y), QStringLiteral("click"), QString::number(button)});
    }

    // Leaves 30 ms between keystrokes. No window is named, so the text goes to the one with the
    // input focus.
    static bool type(const QString &text)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }
};

TEST_F(LoginTypingTest, Inner)
{
    ASSERT_TRUE(clickAt(100, 56)); // the phone field
    ASSERT_TRUE(type(QStringLiteral("13812345678")));
    ASSERT_TRUE(clickAt(100, 104)); // the password field
    ASSERT_TRUE(type(QStringLiteral("abc123")));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    const QByteArray request = gbk("登录|13812345678|abc123");
    ASSERT_TRUE(service.waitForBytes(request.size()));
    EXPECT_EQ(service.takeReceived(), request);
    EXPECT_EQ(control<HintField>(login, "编辑框_密码")->displayText(), QStringLiteral("******"));
    EXPECT_EQ(control<QPushButton>(login, "超级按钮_登录")->text(), QStringLiteral("登录中,请稍侯..."));
    EXPECT_TRUE(notices.texts().isEmpty());
}

// The X11 selection pasted with the middle button into the password field while it shows its hint.
TEST_F(LoginTypingTest, InnerMiddleClickPaste)
{
    ASSERT_TRUE(clickAt(100, 56));
    ASSERT_TRUE(type(QStringLiteral("13812345678")));
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    clipboard->setText(QStringLiteral("abc123XYZ"), QClipboard::Selection);
    ASSERT_TRUE(clickAt(100, 104, 2)); // the password field
    HintField *password = control<HintField>(login, "编辑框_密码");
    ASSERT_TRUE(QTest::qWaitFor([password] { return !password->showsHint(); }, 5000));
    EXPECT_EQ(password->text(), QStringLiteral("abc123XYZ"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->displayText(), QStringLiteral("*********"));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    const QByteArray request = gbk("登录|13812345678|abc123XYZ");
    ASSERT_TRUE(service.waitForBytes(request.size()));
    EXPECT_EQ(service.takeReceived(), request);
    EXPECT_TRUE(notices.texts().isEmpty());
}

// Two Enters closer together than the service's answer (a bouncing key, a quick double press)
// send one request.
TEST_F(LoginTypingTest, InnerDoubleEnter)
{
    ASSERT_TRUE(clickAt(100, 56));
    ASSERT_TRUE(type(QStringLiteral("13812345678")));
    ASSERT_TRUE(clickAt(100, 104));
    ASSERT_TRUE(type(QStringLiteral("abc123")));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                         QStringLiteral("Return"), QStringLiteral("Return")}));
    ASSERT_TRUE(type(QStringLiteral("Z"))); // handled after both Enters
    HintField *password = control<HintField>(login, "编辑框_密码");
    ASSERT_TRUE(QTest::qWaitFor([password] { return password->text().endsWith(QLatin1Char('Z')); }, 5000));

    const QByteArray request = gbk("登录|13812345678|abc123");
    EXPECT_FALSE(service.waitForBytes(request.size() + 1, 500));
    EXPECT_EQ(service.takeReceived(), request);
    EXPECT_TRUE(notices.texts().isEmpty());
}

// Neither a double click nor Ctrl+A on a hint puts it into the X11 selection.
TEST_F(LoginTypingTest, InnerHintStaysOutOfTheSelection)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    clipboard->setText(QStringLiteral("kept"), QClipboard::Selection);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(login->winId()),
                         QStringLiteral("60"), QStringLiteral("56"), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(type(QStringLiteral("1"))); // handled after the selecting
    HintField *phone = control<HintField>(login, "编辑框_手机号码");
    ASSERT_TRUE(QTest::qWaitFor([phone] { return phone->text() == QStringLiteral("1"); }, 5000))
        << phone->text().toStdString();
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("kept"));
}

TEST(LoginTypingOnX, TypedLoginReachesTheService)
{
    if (qEnvironmentVariableIsSet(innerRun))
        GTEST_SKIP() << "the inner run";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool on PATH";

    // Xvfb picks a free display and writes its number to standard output once it is ready.
    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(10000))
        display += server.readAllStandardOutput();
    ASSERT_TRUE(display.contains('\n')) << "Xvfb did not report its display";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(innerRun), QStringLiteral("1"));
    QProcess inner;
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // On the X server as on a desktop: with a session bus of its own.
    inner.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                                                     QStringLiteral("--gtest_filter=LoginTypingTest.Inner*")});
    const bool finished = inner.waitForFinished(120000);
    const QString output = QString::fromUtf8(inner.readAll());
    server.terminate();
    server.waitForFinished();

    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 4 tests."))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}
} // namespace
