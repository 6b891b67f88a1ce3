#include "connection/ServiceConnection.h"

#include "connection/Message.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

QByteArray hostOfAddressFile(const QByteArray &body)
{
    const QByteArray host = upToFirstZero(body);
    return host.size() > maxHostBytes ? QByteArray() : host;
}

bool isPlausibleHost(const QString &host)
{
    return !host.isEmpty()
           && std::none_of(host.cbegin(), host.cend(), [](QChar c) { return c.isSpace() || !c.isPrint(); });
}

bool connectService(QTcpSocket &socket, const QString &host, quint16 port, std::chrono::milliseconds limit)
{
    if (!isPlausibleHost(host))
        return false;
    // The windows keep painting meanwhile; user input waits until the connect is over.
    QEventLoop loop;
    const auto settled = [&socket] {
        return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
    };
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &loop, [&] {
        if (settled())
            loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    socket.connectToHost(host, port);
    // Should the socket settle inside connectToHost, that quit() came before exec() and has no
    // effect, so entering the loop would wait out the whole limit.
    if (!settled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    // At the limit a lookup or connect may still be under way; aborting it keeps the socket from
    // connecting after false was returned.
    socket.abort();
    return false;
}

bool sendAll(QTcpSocket &socket, const QByteArray &bytes)
{
    if (socket.state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket.write(bytes) != bytes.size())
        return false;
    // A peer that stops reading must not freeze the program for ever.
    const QDeadlineTimer deadline(serviceConnectLimit);
    while (socket.bytesToWrite() > 0) {
        if (socket.state() != QAbstractSocket::ConnectedState || deadline.hasExpired())
            return false;
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return true;
}

QByteArray readAvailableChunk(QTcpSocket &socket)
{
    return socket.readAll();
}
