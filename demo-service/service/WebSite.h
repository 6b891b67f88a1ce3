#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>

#include <functional>
#include <optional>

// One file the web site serves.
struct WebFile {
    QByteArray contentType;
    QByteArray body;
};

// The service's small HTTPS site: GET requests answered from a content function, one request
// per connection.
class WebSite : public QObject {
    Q_OBJECT
public:
    // The file at a path ("/ip.txt"), or none for a 404.
    using Content = std::function<std::optional<WebFile>(const QByteArray &path)>;
    using Log = std::function<void(const QString &line)>;

    WebSite(const QSslConfiguration &tls, Content content, Log log, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const { return server_.errorString(); }
    quint16 port() const { return server_.serverPort(); }

private:
    void acceptConnections();
    void answer(QTcpSocket *socket, const QByteArray &head);

    Content content_;
    Log log_;
    QSslServer server_;
};
