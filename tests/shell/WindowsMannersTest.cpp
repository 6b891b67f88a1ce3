#include "shell/FramedWindow.h"
#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// The desktop's conventions for the borderless windows, through the system's own calls and input:
// their window styles, the system menu on Alt+Space and on a right-click of the title strip,
// minimising and restoring as the taskbar button does it, and the flashing taskbar button of a
// notice that opens while the user works in another program.
namespace {

const ChromeLayout withMinimise{.size = {300, 200},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 180,
                                .bottomStripName = QStringLiteral("图片框6"),
                                .bottomStripWidth = 296,
                                .hasMinimise = true,
                                .minimisePosition = {250, 0}};
const ChromeLayout withoutMinimise{.size = {300, 200},
                                   .rightStripName = QStringLiteral("图片框5"),
                                   .rightStripHeight = 180,
                                   .bottomStripName = QStringLiteral("图片框6"),
                                   .bottomStripWidth = 296};

struct WindowKind {
    const char *name;
    std::function<FramedWindow *()> make;
    bool canMinimise;
};

const WindowKind windowKinds[] = {
    {"with a minimise button", [] { return new FramedWindow(withMinimise); }, true},
    {"without a minimise button", [] { return new FramedWindow(withoutMinimise); }, false},
    {"notice", [] { return new NoticeWindow(QStringLiteral("提示"), QStringLiteral("密码错误！")); }, false},
};

HWND handleOf(const QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

std::unique_ptr<FramedWindow> shownActive(const WindowKind &kind)
{
    std::unique_ptr<FramedWindow> window(kind.make());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 10000))
        return nullptr;
    return window;
}

void sendInputs(std::initializer_list<INPUT> inputs)
{
    SendInput(UINT(inputs.size()), const_cast<INPUT *>(inputs.begin()), sizeof(INPUT));
}

INPUT key(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT mouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// Which of the system menu's commands are offered (enabled) while it is open.
struct MenuSeen {
    bool move = false, size = false, minimise = false, maximise = false, close = false;
};

bool offered(HMENU menu, UINT command)
{
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    return state != UINT(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

// Does `open` and reads the popup menu that opens from it (the system's menu window, class
// #32768), then closes the menu with Escape. The menu runs a modal loop of its own in this thread,
// so it is read from another thread; nothing when no menu opened.
std::optional<MenuSeen> menuOpenedBy(const std::function<void()> &open)
{
    std::optional<MenuSeen> seen;
    std::atomic<bool> finished = false;
    std::thread reader([&] {
        for (int attempt = 0; attempt < 200 && !seen; ++attempt) {
            Sleep(50);
            const HWND menuWindow = FindWindowW(L"#32768", nullptr);
            if (!menuWindow || !IsWindowVisible(menuWindow))
                continue;
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
            if (!menu)
                continue;
            seen = MenuSeen{offered(menu, SC_MOVE), offered(menu, SC_SIZE), offered(menu, SC_MINIMIZE),
                            offered(menu, SC_MAXIMIZE), offered(menu, SC_CLOSE)};
            for (int press = 0; press < 20 && IsWindowVisible(menuWindow); ++press) {
                sendInputs({key(VK_ESCAPE, false), key(VK_ESCAPE, true)});
                Sleep(100);
            }
        }
        finished = true;
    });
    open();
    const bool done = QTest::qWaitFor([&] { return finished.load(); }, 20000);
    reader.join();
    return done ? seen : std::nullopt;
}

TEST(WindowsManners, EveryWindowHasTheSystemMenuAndAMinimiseBoxWhereItHasAMinimiseButton)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    for (const WindowKind &kind : windowKinds) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<FramedWindow> window = shownActive(kind);
        ASSERT_TRUE(window);
        const auto style = DWORD(GetWindowLongPtrW(handleOf(window.get()), GWL_STYLE));
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_EQ(bool(style & WS_MINIMIZEBOX), kind.canMinimise);
        // The title bar stays the window's own: the system draws no frame, caption or buttons.
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX));
    }
}

TEST(WindowsManners, AltSpaceAndARightClickOnTheTitleStripOpenTheSystemMenuWithTheItemsThatApply)
{
    for (const WindowKind &kind : windowKinds) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<FramedWindow> window = shownActive(kind);
        ASSERT_TRUE(window);
        const QPoint onTitle = control<QWidget>(window.get(), "图片框3")->mapToGlobal(QPoint(40, 10));
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Alt+Space",
             [] { sendInputs({key(VK_MENU, false), key(VK_SPACE, false), key(VK_SPACE, true), key(VK_MENU, true)}); }},
            {"right-click on the title strip",
             [onTitle] {
                 SetCursorPos(onTitle.x(), onTitle.y());
                 sendInputs({mouse(MOUSEEVENTF_RIGHTDOWN), mouse(MOUSEEVENTF_RIGHTUP)});
             }},
        };
        for (const auto &[way, open] : ways) {
            SCOPED_TRACE(way);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 10000));
            const std::optional<MenuSeen> menu = menuOpenedBy(open);
            ASSERT_TRUE(menu);
            EXPECT_TRUE(menu->move);
            EXPECT_TRUE(menu->close);
            EXPECT_EQ(menu->minimise, kind.canMinimise);
            EXPECT_FALSE(menu->size);
            EXPECT_FALSE(menu->maximise);
            EXPECT_TRUE(window->isVisible()); // Escape closed the menu, not the window
        }
    }
}

TEST(WindowsManners, TheSystemsMinimiseRestoreAndCloseCommandsWork)
{
    for (const WindowKind &kind : windowKinds) {
        if (!kind.canMinimise)
            continue; // the taskbar minimises only windows with a minimise box
        SCOPED_TRACE(kind.name);
        std::unique_ptr<FramedWindow> owned = shownActive(kind);
        ASSERT_TRUE(owned);
        const QPointer<FramedWindow> window = owned.release(); // the close command deletes it
        const HWND handle = handleOf(window);
        // What a click on the taskbar button of the active window, and then a second one, send.
        SendMessageW(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(IsIconic(handle));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 5000));
        SendMessageW(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(IsIconic(handle));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized() && window->isVisible(); }, 5000));
        // 关闭 in the system menu: the window goes as through its own close button.
        SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
        delete window.data();
    }
}

// The caption states Wine's FlashWindowEx draws on the notice: each flash, and its end, sends the
// window WM_NCACTIVATE without the other window that an activation or deactivation names.
class FlashWatch : public QAbstractNativeEventFilter {
public:
    FlashWatch() { qApp->installNativeEventFilter(this); }
    ~FlashWatch() override { qApp->removeNativeEventFilter(this); }

    std::vector<bool> captionsDrawnActive;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_NCACTIVATE && msg->lParam == 0 && isNotice(msg->hwnd))
            captionsDrawnActive.push_back(msg->wParam != FALSE);
        return false;
    }

private:
    static bool isNotice(HWND handle)
    {
        const QWidget *window = QWidget::find(WId(handle));
        return window && window->objectName() == QStringLiteral("NoticeWindow");
    }
};

// Another program's window, in which the user works: a window Qt knows nothing of.
class OtherProgram {
public:
    OtherProgram()
        : handle_(CreateWindowExW(0, L"STATIC", L"other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~OtherProgram() { DestroyWindow(handle_); }
    bool activate()
    {
        return handle_ && SetForegroundWindow(handle_)
               && QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 5000);
    }

private:
    HWND handle_;
};

// Opens a notice, waits until it is the active window and closes it; gives the flashes seen.
std::vector<bool> flashesOfANotice()
{
    FlashWatch watch;
    QTimer::singleShot(0, [] {
        QWidget *notice = QApplication::activeModalWidget();
        if (!notice)
            return;
        // Closed either way: the flashes seen tell whether it became active.
        static_cast<void>(QTest::qWaitFor([notice] { return QApplication::activeWindow() == notice; }, 5000));
        QTest::qWait(100); // the client's answer to its activation
        notice->close();
    });
    NoticeWindow::showModal(QStringLiteral("提示"), QStringLiteral("密码错误！"));
    return watch.captionsDrawnActive;
}

TEST(WindowsAttentionCue, ANoticeOpenedWhileTheUserWorksElsewhereFlashesUntilTheClientIsActive)
{
    const std::unique_ptr<FramedWindow> client = shownActive(windowKinds[0]);
    ASSERT_TRUE(client);
    OtherProgram other;
    ASSERT_TRUE(other.activate());
    // Wine lets the notice come to the front at once: the flashing starts and is stopped, which
    // leaves the caption drawn active.
    const std::vector<bool> flashes = flashesOfANotice();
    ASSERT_FALSE(flashes.empty());
    EXPECT_TRUE(flashes.back());
}

TEST(WindowsAttentionCue, ANoticeOpenedWhileTheClientIsActiveDoesNotFlash)
{
    const std::unique_ptr<FramedWindow> client = shownActive(windowKinds[0]);
    ASSERT_TRUE(client);
    EXPECT_THAT(flashesOfANotice(), ::testing::IsEmpty());
}

} // namespace
