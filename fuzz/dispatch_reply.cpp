// The whole reply dispatch: every verb, with the windows it concerns open or closed. The first
// byte chooses the open windows, how notices are answered (as real modal windows closed as soon
// as they show, or at once without a window, which is much faster) and whether the next reply
// arrives while a notice is open, to be handled inside it. The rest is a run of chunks as they
// arrive on serviceClient, separated by the bytes FF FF (never part of GBK text). Ending the
// program is recorded. The web site has no host, so every fetch fails at once, and serviceClient
// is not connected, so every send fails.
#include "FuzzSupport.h"

#include "account/LoginWindow.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "app/DispatchReply.h"
#include "app/Startup.h"
#include "connection/Gbk.h"
#include "connection/Message.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "servers/ServerListWindow.h"
#include "support/NoticeAnswerer.h"
#include "support/Pieces.h"

#include <QApplication>
#include <QPointer>

namespace {

constexpr qsizetype chunkLimit = 8;
const QByteArray chunkSeparator = QByteArrayLiteral("\xFF\xFF");

enum ChoiceBit : std::uint8_t {
    loginBit = 1,
    registerBit = 2,
    recoverBit = 4,
    serverListBit = 8,
    consoleBit = 16,
    noticeWindowsBit = 32,
    arrivalsDuringNoticesBit = 64,
};

// Opens the chosen windows as the program would have them: the register and recover windows
// belong to LoginWindow, the console to ServerListWindow.
void openWindows(AppContext &context, std::uint8_t choice)
{
    if (choice & loginBit) {
        auto *login = makeLoginWindow(context);
        login->show();
        if (choice & registerBit)
            (new RegisterWindow(context, login))->show();
        if (choice & recoverBit)
            (new RecoverWindow(context, login))->show();
    }
    if (choice & serverListBit) {
        auto *serverList = new ServerListWindow(context);
        serverList->show();
        if (choice & consoleBit)
            (new ServerConsoleWindow(context, serverList))->show();
    }
}

// The windows' own follow-ups (first activations), then every window gone.
void closeEverything()
{
    QCoreApplication::processEvents();
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether the service asks the program to end with this chunk.
bool endsProgram(const QByteArray &chunk, int programVersion)
{
    const ReplyFields fields = ReplyFields::fromChunk(chunk);
    return (fields.field(1) == gbkText("消息") && fields.field(3) == "1")
           || (fields.field(1) == gbkText("版本") && leadingInteger(fields.field(2)) != programVersion);
}

// The chunks still to arrive, and how many of those handled so far end the program.
struct Arrivals {
    AppContext &context;
    QList<QByteArray> chunks;
    int expectedEndings = 0;

    void handleNext()
    {
        const QByteArray chunk = chunks.takeFirst();
        expectedEndings += endsProgram(chunk, context.state.programVersion) ? 1 : 0;
        dispatchReply(context, chunk);
    }
};

NoticeAnswerer *answerer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    // Kept for the whole run and never destroyed: the fuzzer ends the process from any state.
    static QApplication *app = new QApplication(qtArgc, qtArgv);
    Q_UNUSED(app);
    require(gbkAvailable(), "the GBK codec is available");
    answerer = new NoticeAnswerer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    AppContext context(Settings{});
    context.state.programVersion = 5;
    context.state.currentAccount = QByteArrayLiteral("13800138000");
    int endings = 0;
    context.endProgram = [&endings](int code) {
        require(code == 0, "the program ends with exit code 0");
        ++endings;
    };
    context.machineCode = [] { return QByteArrayLiteral("0123456789ABCDEF"); };
    QTcpSocket unconnected;
    context.serviceClient = &unconnected;

    const QList<QByteArray> chunks = splitPieces(bytesOf(data + 1, size - 1), chunkSeparator);
    Arrivals arrivals{context, chunks.first(qMin(chunks.size(), chunkLimit))};
    const bool arrivalsDuringNotices = data[0] & arrivalsDuringNoticesBit;
    const auto whileNoticeOpen = [&arrivals, arrivalsDuringNotices] {
        if (arrivalsDuringNotices && !arrivals.chunks.isEmpty())
            arrivals.handleNext();
    };
    if (data[0] & noticeWindowsBit)
        answerer->whileOpen = [&whileNoticeOpen](NoticeWindow &) { whileNoticeOpen(); };
    else
        context.answerNoticeAtOnce = [&whileNoticeOpen](const QString &, const QString &) { whileNoticeOpen(); };

    openWindows(context, data[0]);
    while (!arrivals.chunks.isEmpty()) {
        arrivals.handleNext();
        require(QApplication::activeModalWidget() == nullptr, "a reply's notices are closed when its handling returns");
    }
    require(endings == arrivals.expectedEndings, "only 消息 with \"1\" and 版本 with another version end the program");
    closeEverything();
    answerer->whileOpen = nullptr;
    answerer->takeTexts();
    return 0;
}
