/*
 * Runs a blocking call on a worker thread while a local event loop keeps the calling thread
 * responsive.
 */
#include "connection/OffThread.h"

#include <QEventLoop>

#include <thread>

QByteArray runOffThread(const std::function<QByteArray()> &call)
{
    QByteArray result;
    QEventLoop loop;
    std::thread worker([&] {
        result = call();
        // Queued, so a call that finishes before loop.exec starts still ends the loop.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After the join the worker no longer touches result or loop, which it holds by reference.
    worker.join();
    return result;
}
