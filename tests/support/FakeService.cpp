/*
 * Runs a TCP server on the thread that creates it, so sockets make progress only while events are
 * dispatched, which the wait methods do.
 */
#include "support/FakeService.h"

#include "connection/Gbk.h"

#include <QTest>

FakeService::FakeService(const QString &host, quint16 port)
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            // The newest connection becomes the target of send() and closeClient(), while bytes
            // from an earlier one still land in the same buffer.
            client_ = socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received_ += socket->readAll(); });
        }
    });
    server_.listen(QHostAddress(host), port);
}

bool FakeService::waitForClient(int milliseconds)
{
    return QTest::qWaitFor([this] { return hasClient(); }, milliseconds);
}

QByteArray FakeService::takeReceived()
{
    return std::exchange(received_, {});
}

bool FakeService::waitForBytes(qsizetype byteCount, int milliseconds)
{
    return QTest::qWaitFor([&] { return received_.size() >= byteCount; }, milliseconds);
}

void FakeService::send(const QByteArray &bytes)
{
    if (!client_)
        return;
    client_->write(bytes);
    client_->flush();
}

void FakeService::sendText(const QString &text)
{
    send(toGbk(text));
}

void FakeService::closeClient()
{
    // Data still waiting to be written goes out before the connection closes.
    if (client_)
        client_->disconnectFromHost();
}
