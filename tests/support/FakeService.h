#pragma once

#include "support/Printers.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A scriptable stand-in for the service on one loopback address and the service's port.
// It records every byte the client sends and sends the replies a test asks for.
class FakeService : public QObject {
    Q_OBJECT
public:
    explicit FakeService(const QString &host, quint16 port = 19730);

    bool isListening() const { return server_.isListening(); }
    bool hasClient() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }
    // Waits (dispatching events) until a client is connected.
    bool waitForClient(int milliseconds = 5000);

    // Everything received so far, and the same emptied.
    QByteArray received() const { return received_; }
    QByteArray takeReceived();
    // Waits until at least byteCount bytes have been received since the last take.
    bool waitForBytes(qsizetype byteCount, int milliseconds = 5000);

    // Sends bytes to the connected client and flushes them.
    void send(const QByteArray &bytes);
    // Sends the GBK form of a UTF-8 text.
    void sendText(const QString &text);
    void closeClient();
    void stopListening() { server_.close(); }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray received_;
};
