/*
 * Accepts TLS connections, collects the head of a request and answers it from the content
 * function, one reply per connection. Each socket gets its own buffer and answered flag, shared by
 * the copies of the lambda that reads it. Once the blank line arrives, or the head grows too long,
 * answer picks the status from the request line, sends the reply, closes and logs. Headers after
 * the request line are not looked at.
 */
#include "WebSite.h"

#include <QSslSocket>
#include <QTimer>

namespace {

// Applies only while the blank line is still missing: a longer head is then passed on as empty and
// gets a 400.
constexpr qsizetype maxHeadBytes = 16 * 1024;
constexpr int idleLimitMs = 10000;

QByteArray response(const QByteArray &status, const WebFile &file)
{
    return QByteArrayLiteral("HTTP/1.1 ") + status + "\r\n" + "Content-Type: " + file.contentType + "\r\n"
           + "Content-Length: " + QByteArray::number(file.body.size()) + "\r\n" + "Cache-Control: no-store\r\n"
           + "Connection: close\r\n\r\n" + file.body;
}

WebFile errorPage(const QByteArray &status)
{
    return {QByteArrayLiteral("text/html; charset=utf-8"),
            "<html><head><title>" + status + "</title></head><body><h1>" + status + "</h1></body></html>\n"};
}

// The bytes before the first separator, or all of them.
QByteArray beforeFirst(const QByteArray &bytes, char separator)
{
    const qsizetype at = bytes.indexOf(separator);
    return at < 0 ? bytes : bytes.first(at);
}

} // namespace

WebSite::WebSite(const QSslConfiguration &tls, Content content, Log log, QObject *parent)
    : QObject(parent)
    , content_(std::move(content))
    , log_(std::move(log))
{
    server_.setSslConfiguration(tls);
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, &WebSite::acceptConnections);
    connect(&server_, &QSslServer::errorOccurred, this, [this](QSslSocket *socket, QAbstractSocket::SocketError) {
        log_(QStringLiteral("web: TLS connection from %1 failed: %2")
                 .arg(socket->peerAddress().toString(), socket->errorString()));
    });
}

bool WebSite::listen(const QHostAddress &address, quint16 port)
{
    // Port 0 lets the system choose a free port; port() then tells which.
    return server_.listen(address, port);
}

void WebSite::acceptConnections()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Started once and not restarted by reads, so it limits the whole connection to 10
        // seconds. With the socket as context, the timer is dropped if the socket is deleted
        // first.
        QTimer::singleShot(idleLimitMs, socket, [socket] { socket->abort(); });
        auto head = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        auto readRequest = [this, socket, head, answered] {
            if (*answered)
                return;
            *head += socket->readAll();
            // Searching the whole buffer finds a blank line split between two reads.
            const qsizetype end = head->indexOf("\r\n\r\n");
            if (end < 0 && head->size() <= maxHeadBytes)
                return;
            *answered = true;
            answer(socket, end < 0 ? QByteArray() : head->left(end));
        };
        connect(socket, &QTcpSocket::readyRead, this, readRequest);
        readRequest(); // bytes that came with the handshake
    }
}

void WebSite::answer(QTcpSocket *socket, const QByteArray &head)
{
    // An empty head splits into one empty part, so it ends as a 400.
    const QList<QByteArray> requestLine = beforeFirst(head, '\r').split(' ');
    QByteArray status;
    WebFile file;
    QByteArray path;
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        status = QByteArrayLiteral("400 Bad Request");
        file = errorPage(status);
    } else if (requestLine[0] != "GET") {
        status = QByteArrayLiteral("405 Method Not Allowed");
        file = errorPage(status);
    } else {
        // "/ip.txt?t=1" is looked up as "/ip.txt".
        path = beforeFirst(requestLine[1], '?');
        const std::optional<WebFile> found = content_(path);
        status = found ? QByteArrayLiteral("200 OK") : QByteArrayLiteral("404 Not Found");
        file = found ? *found : errorPage(status);
    }
    socket->write(response(status, file));
    // Closes only after the written bytes have gone out.
    socket->disconnectFromHost();
    log_(QStringLiteral("web: %1 %2 -> %3 (%4 bytes)")
             .arg(QString::fromLatin1(requestLine.value(0)), QString::fromLatin1(path), QString::fromLatin1(status))
             .arg(file.body.size()));
}
