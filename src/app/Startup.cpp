/*
 * Takes the program from its first window to a connected service and keeps the replies flowing.
 * makeLoginWindow stores runStartup in the context and ties the window's socket to a ReplyGate.
 * runStartup fetches the host, connects to it and shows the outcome in the title label. From then
 * on chunks pass from the socket through the gate to dispatchReply.
 */
#include "app/Startup.h"

#include "account/LoginWindow.h"
#include "app/DispatchReply.h"
#include "app/ProgramVersion.h"
#include "connection/Gbk.h"
#include "connection/ReplyGate.h"
#include "connection/ServiceConnection.h"
#include "connection/WebFetch.h"
#include "context/AppContext.h"
#include "shell/Controls.h"
#include "shell/Notice.h"

#include <QLabel>
#include <QPointer>
#include <QTcpSocket>

namespace {
const QString connectionFailure = QStringLiteral("服务器连接失败，请确认网络是否畅通并重启本软件！");

// The title label shows the connection state; the window's own title follows it for the taskbar.
void showConnectionState(QLabel &label, const QString &state)
{
    label.setText(state);
    label.window()->setWindowTitle(state);
}
} // namespace

void runStartup(AppContext &context, QLabel &titleLabel)
{
    context.state.programVersion = programVersion;
    // Becomes null if the label is destroyed during the blocking calls, hence the tests before its
    // later uses.
    const QPointer<QLabel> label(&titleLabel);
    label->repaint(); // "正在连接服务器" stays visible while the calls below block

    // One byte more than the longest host tells a host from a longer text, whatever follows.
    const QByteArray address = context.settings.serviceWebBase.toUtf8() + "/ip.txt";
    const QByteArray host = hostOfAddressFile(
        context.runBlocking([address] { return webFetch(address, {.bodyLimit = maxHostBytes + 1}); }));
    QString failure;
    // Without a host no connection is tried, and the notice names the address as the cause.
    if (host.isEmpty()) {
        failure = QStringLiteral("服务器IP获取失败，请确认网络是否畅通并重启本软件！");
    } else if (context.connectServiceClient(fromGbk(host))) {
        if (label) {
            label->resize(27, label->height());
            showConnectionState(*label, QStringLiteral("登录"));
        }
        return;
    } else {
        failure = connectionFailure;
    }
    if (label) {
        setTextColour(label, QColor(255, 0, 0));
        showConnectionState(*label, QStringLiteral("服务器连接失败"));
    }
    showNotice(context, failure);
}

void routeServiceEvents(AppContext &context, QTcpSocket &serviceClient, QObject *owner)
{
    // The gate calls the abort handler when too many bytes wait. It has recorded the loss by then,
    // so a disconnected signal from abort() adds no second notice. As the gate's parent and the
    // connections' context, owner ends them all.
    auto *gate = new ReplyGate({[&context](const QByteArray &chunk) { dispatchReply(context, chunk); },
                                [&context] { showNotice(context, connectionFailure); },
                                [&serviceClient] { serviceClient.abort(); }},
                               owner);
    QObject::connect(&serviceClient, &QTcpSocket::readyRead, owner,
                     [gate, &serviceClient] { gate->receive(readAvailableChunk(serviceClient)); });
    QObject::connect(&serviceClient, &QTcpSocket::disconnected, owner, [gate] { gate->receiveLoss(); });
    context.replyGate = gate;
}

LoginWindow *makeLoginWindow(AppContext &context)
{
    // Set before the window exists, so that its first activation finds it.
    context.startUp = [&context](QLabel &titleLabel) { runStartup(context, titleLabel); };
    auto *window = new LoginWindow(context);
    routeServiceEvents(context, window->serviceClient(), window);
    return window;
}
