#include "remotedesktop/ChildProcess.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {
// One child's run: its end is told once.
struct ChildRun {
    QPointer<QObject> receiver;
    std::function<void(const ChildEnd &)> onEnd;
    bool told = false;

    void tell(const ChildEnd &end)
    {
        if (told)
            return;
        told = true;
        if (receiver)
            onEnd(end);
    }
};
} // namespace

void runChild(const QString &program, const QStringList &arguments, std::chrono::milliseconds limit, AtLimit atLimit,
              QObject *receiver, std::function<void(const ChildEnd &)> onEnd)
{
    auto run = std::make_shared<ChildRun>(ChildRun{receiver, std::move(onEnd)});
    // Without a parent: a child let run outlives whatever started it.
    auto *process = new QProcess;
    // A group of its own, so that its own children end with it.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (atLimit == AtLimit::letItRun) // nobody reads what the program it opened writes
        process->setStandardOutputFile(QProcess::nullDevice());
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    QObject::connect(process, &QProcess::started, timer, [timer, limit] { timer->start(limit); });
    QObject::connect(process, &QProcess::errorOccurred, process, [run, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        run->tell({});
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [run, process](int exitCode, QProcess::ExitStatus status) {
        run->tell({true, true, status == QProcess::CrashExit, exitCode, process->readAllStandardOutput()});
        process->deleteLater();
    });
    QObject::connect(timer, &QTimer::timeout, process, [run, process, atLimit] {
        if (atLimit == AtLimit::endIt)
            ::kill(-static_cast<pid_t>(process->processId()), SIGKILL);
        run->tell({true, false, false, 0, {}});
    });
    process->start(program, arguments);
}
