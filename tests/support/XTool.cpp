/*
 * Runs a tool to its end and returns its output only after a clean exit with code 0.
 */
#include "support/XTool.h"

#include <QProcess>
#include <QTest>

std::optional<QString> runXTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return std::nullopt;
    // Polls while turning the event loop, since the tool may be waiting for this program's windows
    // to respond.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}
