#include "shell/Pause.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {
long long unitFactor(int unit)
{
    switch (unit) {
    case 0:
        return 1;
    case 1:
        return 1000;
    case 2:
        return 60000;
    case 3:
        return 3600000;
    default:
        return unit;
    }
}
} // namespace

bool pauseWithEvents(int interval, int unit)
{
    const double milliseconds = static_cast<double>(interval) * static_cast<double>(unitFactor(unit));
    if (!(milliseconds > 0))
        return true;
    const double capped = std::min(milliseconds, static_cast<double>(std::numeric_limits<qint64>::max()) / 2);
    const QDeadlineTimer deadline(static_cast<qint64>(std::trunc(capped)), Qt::PreciseTimer);
    // The loop sleeps until the timer fires or events arrive, and dispatches them meanwhile.
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        const qint64 remaining = deadline.remainingTime();
        timer.start(static_cast<int>(std::min<qint64>(remaining, std::numeric_limits<int>::max())));
        loop.exec();
        if (QCoreApplication::closingDown())
            break;
    }
    return true;
}
