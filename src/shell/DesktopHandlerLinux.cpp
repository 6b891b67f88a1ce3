#include "shell/DesktopHandler.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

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

bool openWithDesktopHandler(const QString &filePath)
{
    // Qt hands the file to xdg-open without waiting for it, so a missing program would go
    // unnoticed: ask first what xdg-open will ask, the file's type and the program for it.
    const QString type = askXdgMime({QStringLiteral("query"), QStringLiteral("filetype"), filePath})
                             .section(QLatin1Char(';'), 0, 0);
    if (type.isEmpty() || askXdgMime({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
