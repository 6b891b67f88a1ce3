#include "servers/FreeRdp.h"

#include "context/AppContext.h"
#include "servers/RemoteAddress.h"
#include "shell/Notice.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {
constexpr int certificateRefused = 143; // FreeRDP's TLS connect failure: the certificate it was shown

bool fitsOneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}
} // namespace

QString findFreeRdp()
{
    for (const QString &name :
         {QStringLiteral("xfreerdp"), QStringLiteral("xfreerdp3"), QStringLiteral("sdl-freerdp3")}) {
        QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QStringList freeRdpArguments(const RemoteAddress &server)
{
    return {QStringLiteral("/v:") + server.authority(), QStringLiteral("/u:Administrator"),
            QStringLiteral("/from-stdin:force"), QStringLiteral("/cert:tofu")};
}

QString freeRdpFailureNotice(int exitCode)
{
    if (exitCode == certificateRefused)
        return QStringLiteral("远程桌面程序拒绝了服务器的证书：它与上次连接时记下的不同（重装系统后会这样）。"
                              "如确认无误，请删除远程桌面程序记下的该服务器证书（~/.config/freerdp 中）后重试，"
                              "或单击复制远程连接地址，用远程桌面程序手动连接。");
    if (exitCode >= 128)
        return QStringLiteral("远程桌面连接失败（FreeRDP 退出码 %1），请确认服务器已开机、网络畅通后重试，"
                              "或单击复制远程连接地址和密码，用远程桌面程序手动连接。")
            .arg(exitCode);
    return {};
}

bool startFreeRdp(AppContext &context, const RemoteAddress &server, const QString &password)
{
    const QString program = findFreeRdp();
    if (program.isEmpty() || !fitsOneLine(password))
        return false;
    // Without a parent: the session outlives the console and the client.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, freeRdpArguments(server));
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    process->write(password.toUtf8() + '\n');
    process->closeWriteChannel();

    const QString name = QStringLiteral("FreeRDP %1").arg(process->processId());
    QObject::connect(
        process, &QProcess::finished, process, [&context, process](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            const QString notice = status == QProcess::NormalExit ? freeRdpFailureNotice(exitCode) : QString();
            if (!notice.isEmpty()) // after this handler: a notice's modal loop does not run inside QProcess's
                QMetaObject::invokeMethod(
                    qApp, [&context, notice] { showNotice(context, notice); }, Qt::QueuedConnection);
        });
    // Once the client ends, a session still running is nobody's to report on, and keeps its QProcess:
    // deleting that would end the session. One that has ended goes.
    context.atProgramEnd(name, [process = QPointer(process)] {
        if (!process)
            return;
        process->disconnect();
        if (process->state() == QProcess::NotRunning || process->waitForFinished(0))
            delete process;
    });
    return true;
}
