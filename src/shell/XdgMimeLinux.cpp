#include "shell/XdgMime.h"

#include <QProcess>

namespace {
// The first line xdg-mime prints for the arguments; empty when it fails or takes over 5 s.
QString askXdgMime(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}
} // namespace

QString xdgFileType(const QString &filePath)
{
    return askXdgMime({QStringLiteral("query"), QStringLiteral("filetype"), filePath}).section(QLatin1Char(';'), 0, 0);
}

QString xdgDefaultProgram(const QString &type)
{
    return askXdgMime({QStringLiteral("query"), QStringLiteral("default"), type});
}
