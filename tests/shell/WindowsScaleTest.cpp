#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "shell/Controls.h"
#include "shell/FramedWindow.h"
#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"

#include <QDir>
#include <QGlyphRun>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Every window at the session's scale as the system shows it: its size in the system's pixels, its
// title bar dragged with the system's input, and the faces its text is drawn with. The session's
// DPI is DIALVPS_TEST_DPI (96 when unset); DIALVPS_TEST_PICTURES names a folder for pictures of
// the windows as the screen shows them.
namespace {

int sessionDpi()
{
    const int dpi = qEnvironmentVariableIntValue("DIALVPS_TEST_DPI");
    return dpi > 0 ? dpi : 96;
}

struct WindowKind {
    const char *name;
    std::function<FramedWindow *(AppContext &, QWidget *login)> make;
    QSize size;
};

const WindowKind windowKinds[] = {
    {"login", [](AppContext &, QWidget *login) { return static_cast<FramedWindow *>(login); }, {235, 232}},
    {"register", [](AppContext &c, QWidget *login) { return new RegisterWindow(c, login); }, {235, 291}},
    {"recover", [](AppContext &c, QWidget *login) { return new RecoverWindow(c, login); }, {235, 210}},
    {"notice",
     [](AppContext &, QWidget *) { return new NoticeWindow(QStringLiteral("提示"), QStringLiteral("已找到！")); },
     {260, 148}},
    {"server-list", [](AppContext &c, QWidget *) { return new ServerListWindow(c); }, {565, 555}},
    {"console", [](AppContext &c, QWidget *login) { return new ServerConsoleWindow(c, login); }, {380, 669}},
};

// One window of each kind, shown in turn, with the login window that owns some of them (the
// login window is shown without its start-up).
class EachWindow : public ::testing::Test {
protected:
    void forEachShown(const std::function<void(const WindowKind &, FramedWindow &, HWND)> &check)
    {
        for (const WindowKind &kind : windowKinds) {
            SCOPED_TRACE(kind.name);
            FramedWindow *window = kind.make(context, login.get());
            answerer.autoClose = !qobject_cast<NoticeWindow *>(window);
            window->move(40, 40);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            check(kind, *window, reinterpret_cast<HWND>(window->winId()));
            window->hide();
            if (window != login.get())
                delete window;
        }
    }

    void SetUp() override { context.settings.serviceWebBase = QStringLiteral("https://" DIALVPS_TEST_HOST ":9"); }

    NoticeAnswerer answerer; // closes the notice of the server list's failed catalogue fetch
    AppContext context;
    std::unique_ptr<LoginWindow> login = std::make_unique<LoginWindow>(context);
};

QSize clientSize(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return {int(area.right - area.left), int(area.bottom - area.top)};
}

QPoint windowCorner(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    return {int(area.left), int(area.top)};
}

void sendMouse(DWORD flags, int dx = 0, int dy = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = dx;
    input.mi.dy = dy;
    SendInput(1, &input, sizeof(INPUT));
}

TEST(WindowsScale, TheProcessIsPerMonitorAwareAtTheSessionsScale)
{
    // Qt scales the windows itself: the system must scale none of them behind its back.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), sessionDpi() / 96.0);
}

TEST_F(EachWindow, OpensAtItsSizeTimesTheScale)
{
    const qreal scale = sessionDpi() / 96.0;
    const QString pictures = qEnvironmentVariable("DIALVPS_TEST_PICTURES");
    forEachShown([&](const WindowKind &kind, FramedWindow &window, HWND handle) {
        EXPECT_EQ(clientSize(handle), kind.size * scale);
        if (!pictures.isEmpty()) {
            const QString file = QDir(pictures).filePath(
                QStringLiteral("%1-%2dpi.png").arg(QLatin1String(kind.name)).arg(sessionDpi()));
            EXPECT_TRUE(window.screen()->grabWindow(window.winId()).save(file)) << file.toStdString();
        }
    });
}

// A press on the free part of the title strip, a move of the pointer and a release, through the
// system's input queue: the window follows the pointer.
TEST_F(EachWindow, ItsTitleBarDragsIt)
{
    forEachShown([&](const WindowKind &, const FramedWindow &window, HWND handle) {
        // A third of the way along the strip, half-way down: clear of the buttons at its right end.
        const QPoint cornerBefore = windowCorner(handle);
        const QPoint grip = cornerBefore
                            + QPoint(clientSize(handle).width() / 3, qRound(10 * window.devicePixelRatio()));
        ASSERT_EQ(WindowFromPoint({grip.x(), grip.y()}), handle) << "another window covers the title strip";
        ASSERT_TRUE(SetCursorPos(grip.x(), grip.y()));

        // From a thread of its own: the system's move loop runs on the windows' thread meanwhile.
        // Ten moves of 6,4 pixels (Wine applies no pointer acceleration to them).
        const QPoint motion(60, 40);
        std::atomic_bool released = false;
        std::thread hand([&] {
            sendMouse(MOUSEEVENTF_LEFTDOWN);
            Sleep(300);
            for (int step = 0; step < 10; ++step) {
                sendMouse(MOUSEEVENTF_MOVE, motion.x() / 10, motion.y() / 10);
                Sleep(30);
            }
            Sleep(300);
            sendMouse(MOUSEEVENTF_LEFTUP);
            released = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return released.load(); }, 10000));
        hand.join();
        EXPECT_TRUE(QTest::qWaitFor([&] { return windowCorner(handle) - cornerBefore == motion; }, 3000))
            << "the window moved by " << (windowCorner(handle) - cornerBefore).x() << ","
            << (windowCorner(handle) - cornerBefore).y();
    });
}

// The families that draw a text in a font, in the order of the text.
QStringList drawingFamilies(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    families.removeDuplicates();
    return families;
}

// Latin letters beside Chinese are drawn with the face of the Chinese, not with a fallback.
TEST(WindowsScale, LatinTextUsesTheFaceOfTheChineseAroundIt)
{
    AppContext context;
    LoginWindow login(context);
    ServerConsoleWindow console(context, &login);
    const QWidget *controls[] = {control<LinkLabel>(&login, "超级链接框1"),
                                 control<QRadioButton>(&console, "单选框_XP32")};
    const QLabel *chinese = control<QLabel>(&login, "标签1");
    const QStringList chineseFamilies = drawingFamilies(chinese->text(), chinese->font());
    ASSERT_EQ(chineseFamilies.size(), 1) << chineseFamilies.join(QLatin1String(", ")).toStdString();
    for (const QWidget *control : controls) {
        const QString text = control->property("text").toString();
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(drawingFamilies(text, control->font()).join(QLatin1String(", ")).toStdString(),
                  chineseFamilies.first().toStdString());
    }
}

} // namespace
