#include "shell/BusyCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {
// Runs out the busy time; alive while the cursor shows. One a process, as Qt's override cursor is.
QPointer<QTimer> busyTime; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
} // namespace

void showBusyCursor(std::chrono::milliseconds atMost)
{
    if (!busyTime) {
        busyTime = new QTimer(QCoreApplication::instance());
        busyTime->setSingleShot(true);
        QObject::connect(busyTime, &QTimer::timeout, [] { endBusyCursor(); });
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    }
    busyTime->start(atMost);
}

void endBusyCursor()
{
    if (!busyTime)
        return;
    delete busyTime;
    QGuiApplication::restoreOverrideCursor();
}
