#include "remotedesktop/XdgMime.h"

#include "remotedesktop/ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {
// The first line xdg-mime prints for the arguments; empty when it fails or takes over its limit,
// after which it is ended with whatever it started.
void askXdgMime(const QStringList &arguments, QObject *receiver, std::function<void(const QString &)> onAnswer)
{
    runChild(QStringLiteral("xdg-mime"), arguments, 3s, AtLimit::endIt, receiver,
             [onAnswer = std::move(onAnswer)](const ChildEnd &end) {
                 const bool answered = end.finished && !end.bySignal && end.exitCode == 0;
                 onAnswer(answered ? QString::fromLocal8Bit(end.output).section(QLatin1Char('\n'), 0, 0).trimmed()
                                   : QString());
             });
}
} // namespace

void askXdgFileType(const QString &filePath, QObject *receiver, std::function<void(const QString &)> onAnswer)
{
    askXdgMime({QStringLiteral("query"), QStringLiteral("filetype"), filePath}, receiver,
               [onAnswer = std::move(onAnswer)](const QString &answer) {
                   onAnswer(answer.section(QLatin1Char(';'), 0, 0));
               });
}

void askXdgDefaultProgram(const QString &type, QObject *receiver, std::function<void(const QString &)> onAnswer)
{
    askXdgMime({QStringLiteral("query"), QStringLiteral("default"), type}, receiver, std::move(onAnswer));
}

QString xdgDesktopFilePath(const QString &desktopFileId)
{
    if (desktopFileId.isEmpty() || desktopFileId.contains(QLatin1Char('/')))
        return {};
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QString path = QDir(folder).filePath(desktopFileId);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void xdgOpen(const QString &target, QObject *receiver, std::function<void(bool opened)> onOpened)
{
    runChild(QStringLiteral("xdg-open"), {target}, 2s, AtLimit::letItRun, receiver,
             [onOpened = std::move(onOpened)](const ChildEnd &end) {
                 onOpened(end.started && (!end.finished || (!end.bySignal && end.exitCode == 0)));
             });
}
