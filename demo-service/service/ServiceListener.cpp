/*
 * Accepts TCP clients and passes what they send to the shared protocol, writing its answer back on
 * the same socket. Each connection has its own session, so a login on one does not count on
 * another. Requests, replies and connection changes go to the log, message text only through
 * requestForLog and replyForLog.
 */
#include "ServiceListener.h"

#include "ServiceProtocol.h"

#include <QTcpSocket>

#include <memory>

ServiceListener::ServiceListener(ServiceProtocol &protocol, QByteArray greeting, Log log, QObject *parent)
    : QObject(parent)
    , protocol_(protocol)
    , greeting_(std::move(greeting))
    , log_(std::move(log))
{
    connect(&server_, &QTcpServer::newConnection, this, &ServiceListener::acceptConnections);
}

bool ServiceListener::listen(const QHostAddress &address, quint16 port)
{
    return server_.listen(address, port);
}

void ServiceListener::acceptConnections()
{
    // One newConnection signal may stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        const QString peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        log_(peer + QStringLiteral(" connected"));
        // The readyRead handler owns a share of the session, which keeps it alive for as long as
        // that connection exists.
        auto session = std::make_shared<ServiceSession>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, peer, session] {
            const QByteArray request = socket->readAll();
            log_(peer + QStringLiteral(" <- ") + requestForLog(request));
            const QByteArray reply = protocol_.handle(request, *session);
            // An empty result means the request was not understood; the connection stays open.
            if (reply.isEmpty()) {
                log_(peer + QStringLiteral("    (no reply)"));
                return;
            }
            socket->write(reply);
            log_(peer + QStringLiteral(" -> ") + replyForLog(reply));
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, peer] {
            log_(peer + QStringLiteral(" disconnected"));
            // The socket is still emitting this signal, so it cannot be deleted right here.
            socket->deleteLater();
        });
        if (!greeting_.isEmpty()) {
            socket->write(greeting_);
            log_(peer + QStringLiteral(" -> ") + replyForLog(greeting_));
        }
    }
}
