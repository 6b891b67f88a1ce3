#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

class ServiceProtocol;

// The service's TCP side: every data arrival on a connection is one request, answered at once.
class ServiceListener : public QObject {
    Q_OBJECT
public:
    using Log = std::function<void(const QString &line)>;

    // greeting, when not empty, is sent to every client as soon as it connects.
    ServiceListener(ServiceProtocol &protocol, QByteArray greeting, Log log, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const { return server_.errorString(); }
    quint16 port() const { return server_.serverPort(); }

private:
    void acceptConnections();

    ServiceProtocol &protocol_;
    QByteArray greeting_;
    Log log_;
    QTcpServer server_;
};
