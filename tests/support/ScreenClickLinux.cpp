/*
 * Runs xdotool to move the pointer and click, blocking without dispatching this program's events;
 * a failed start, timeout, crash or non-zero exit gives false.
 */
#include "support/ScreenClick.h"

#include <QProcess>

bool clickOnScreen(QPoint at)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                              QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    return xdotool.waitForFinished(20000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}
