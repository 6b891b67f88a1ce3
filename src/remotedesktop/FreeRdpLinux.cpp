#include "remotedesktop/FreeRdp.h"

#include "context/AppContext.h"
#include "remotedesktop/FreeRdpEnd.h"
#include "remotedesktop/ProcessWindow.h"
#include "remotedesktop/RemoteAddress.h"
#include "shell/BusyCursor.h"
#include "shell/Notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <map>

using namespace std::chrono_literals;

namespace {

bool fitsOneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// The folder FreeRDP keeps its settings under.
QString configHome()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    return configured.isEmpty() ? QDir::home().filePath(QStringLiteral(".config")) : configured;
}

// The busy cursor from the start until the client's window shows, a few seconds at most.
void busyUntilItsWindowShows(QProcess *process)
{
    static constexpr auto atMost = 3s;
    showBusyCursor(atMost);
    auto *look = new QTimer(process);
    QObject::connect(look, &QTimer::timeout, process, [process, look, ticks = 0]() mutable {
        const bool shown = processShowsWindow(process->processId());
        if (shown)
            endBusyCursor();
        if (shown || ++ticks * 100ms >= atMost)
            delete look;
    });
    look->start(100ms);
}

void tellTheEnd(AppContext &context, QProcess *process, FreeRdpVersion version, const RemoteAddress &server)
{
    QObject::connect(process, &QProcess::finished, process,
                     [&context, process, version, server](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         endBusyCursor();
                         const QString notice = freeRdpEndNotice(version, {exitCode, status == QProcess::CrashExit},
                                                                 server, configHome());
                         if (!notice.isEmpty()) // after this handler: a notice's modal loop does not run
                                                // inside QProcess's
                             QMetaObject::invokeMethod(
                                 qApp, [&context, notice] { showNotice(context, notice); }, Qt::QueuedConnection);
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
    QStringList arguments{QStringLiteral("/v:") + RemoteAddress{server.host, 0}.authority()};
    if (server.port)
        arguments.append(QStringLiteral("/port:%1").arg(server.port));
    return arguments
           + QStringList{QStringLiteral("/u:Administrator"), QStringLiteral("/from-stdin:force"),
                         QStringLiteral("/cert:tofu")};
}

bool bringFreeRdpSessionForward(AppContext &context, const RemoteAddress &server)
{
    const auto session = context.remoteDesktopSessions.find(server.authority());
    const auto *process = session == context.remoteDesktopSessions.end()
                              ? nullptr
                              : qobject_cast<const QProcess *>(session->second.data());
    if (!process || process->state() == QProcess::NotRunning)
        return false;
    bringProcessWindowForward(process->processId());
    return true;
}

bool startFreeRdp(AppContext &context, const RemoteAddress &server, const QString &password,
                  const std::function<void(bool started)> &onStarted)
{
    const QString program = findFreeRdp();
    if (program.isEmpty() || !fitsOneLine(password))
        return false;
    // Without a parent: the session outlives the console and the client.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    context.remoteDesktopSessions[server.authority()] = process;
    QObject::connect(process, &QProcess::started, process, [process, password, onStarted] {
        process->write(password.toUtf8() + '\n');
        process->closeWriteChannel();
        busyUntilItsWindowShows(process); // which takes it a second or two
        onStarted(true);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, onStarted](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        onStarted(false);
    });
    tellTheEnd(context, process, freeRdpVersionOf(program), server);
    // Once the client ends, a session still running is nobody's to report on, and keeps its QProcess:
    // deleting that would end the session. One that has ended goes.
    context.atProgramEnd(QStringLiteral("FreeRDP ") + server.authority(), [process = QPointer(process)] {
        if (!process)
            return;
        process->disconnect();
        if (process->state() == QProcess::NotRunning || process->waitForFinished(0))
            delete process;
    });
    process->start(program, freeRdpArguments(server));
    return true;
}

void forgetFreeRdpCertificate(const RemoteAddress &server)
{
    const QString program = findFreeRdp();
    if (program.isEmpty())
        return;
    const FreeRdpVersion version = freeRdpVersionOf(program);
    const QString store = freeRdpCertificateStore(version, configHome(), server);
    if (version == FreeRdpVersion::three) {
        QFile::remove(store);
        return;
    }
    QFile records(store);
    if (!records.open(QIODevice::ReadOnly))
        return;
    const QByteArray before = records.readAll();
    records.close();
    const QByteArray after = withoutKnownHost(before, server);
    QSaveFile rewritten(store);
    if (after != before && rewritten.open(QIODevice::WriteOnly) && rewritten.write(after) == after.size())
        rewritten.commit();
}
