#pragma once
// context/: the state and services that every window shares, below the windows and above the wire.

#include "connection/ReplyGate.h"
#include "context/AppState.h"
#include "context/Settings.h"
#include "screenshot/ScreenshotDecoder.h"
#include "shell/Notice.h"

#include <QList>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <map>
#include <set>

class LoginWindow;
class QLabel;
class RegisterWindow;
class RecoverWindow;
class ServerListWindow;
class ServerConsoleWindow;

// The windows that are open now; each pointer clears itself when its window is destroyed.
struct OpenWindows {
    QPointer<LoginWindow> login;
    QPointer<RegisterWindow> registration;
    QPointer<RecoverWindow> recovery;
    QPointer<ServerListWindow> serverList;
    QPointer<ServerConsoleWindow> console;
};

// Everything the windows share: the state texts, the settings, the open windows, the service
// connection, the screenshot decoder and the seams that tests replace (ending the program, the
// machine code, the decode budget, notices).
class AppContext final : public NoticeHost {
public:
    explicit AppContext(Settings settings = Settings::fromEnvironment());
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    AppState state;
    Settings settings;
    OpenWindows windows;
    QPointer<QTcpSocket> serviceClient; // LoginWindow's 客户1
    QPointer<ReplyGate> replyGate;      // where serviceClient's replies wait for their handling

    // Runs on LoginWindow's first activation with its title label: the start-up, which the program
    // sets.
    std::function<void(QLabel &titleLabel)> startUp;
    // Ends the program with the exit code; by default the process ends at once, after the end
    // tasks.
    std::function<void(int)> endProgram;
    // The machine identifier sent with registration requests.
    std::function<QByteArray()> machineCode;
    // When set, notices open no window and do not pause: each is handed to it and counts as
    // closed at once (the fuzz target's fast path).
    std::function<void(const QString &title, const QString &text)> answerNoticeAtOnce;

    // Decodes screenshots off the GUI thread; a decode still running when the context goes is
    // stopped and waited for.
    ScreenshotDecoder screenshotDecoder;
    // How long a screenshot may take to decode before its box is left empty.
    std::chrono::milliseconds screenshotDecodeBudget{2000};

    // One remote-desktop session a server: the addresses whose hand-off is being tried, and the
    // sessions this client started, by address.
    std::set<QString> remoteDesktopStarts;
    std::map<QString, QPointer<QObject>> remoteDesktopSessions;

    // Runs a call that blocks (a web request, the disk queries) on a thread of its own: the windows
    // keep painting meanwhile, while user input and the service's replies wait, in order, until it
    // returns.
    QByteArray runBlocking(const std::function<QByteArray()> &call);
    // Connects serviceClient to the host like connectService, the replies waiting likewise.
    bool connectServiceClient(const QString &host);

    // Sends a request (connection/ServiceRequests.h) on serviceClient; false when not every byte
    // was written.
    bool sendRequest(const QByteArray &request);

    // Keeps a task that removes what the run leaves behind (a connection file, a stored
    // credential), under a name: a task of the same name replaces it. The tasks run once, when the
    // program ends by endProgram or when the context goes.
    void atProgramEnd(const QString &name, std::function<void()> task);
    // Runs the task of that name now, if there is one, and forgets it.
    void runEndTaskNow(const QString &name);
    void runEndTasks();

    void keepNoticeTexts(const QString &title, const QString &text) override;
    bool answerNoticeNow(const QString &title, const QString &text) override;

private:
    std::map<QString, std::function<void()>> endTasks_;
};
