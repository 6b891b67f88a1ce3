/*
 * Runs a scripted HTTP or HTTPS server on its own thread for tests that fetch from it. The
 * constructor makes the certificate if needed, starts the thread and has the worker listen there
 * before it returns. For each connection the worker gathers one request, records it, looks up the
 * route for its path and answers with a file, silence, a slow body or repeated chunks. The script
 * object is the state shared by both threads, and its mutex guards the routes, the requests and
 * the trickle results. The destructor stops the thread before that shared state goes away.
 */
#include "support/FakeWebSite.h"

#include "support/SiteTls.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QByteArray headEnd = QByteArrayLiteral("\r\n\r\n");
// Limit on head and body together, 8388608 bytes; a connection that sends more is aborted.
constexpr qsizetype maxRequestBytes = qsizetype(8) * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 301:
        return QByteArrayLiteral("Moved Permanently");
    case 302:
        return QByteArrayLiteral("Found");
    case 404:
        return QByteArrayLiteral("Not Found");
    default:
        return QByteArrayLiteral("Status");
    }
}

// The path of an origin-form ("/a") or absolute-form ("http://host/a") request target.
QByteArray pathOf(const QByteArray &target)
{
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return target;
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArrayLiteral("/") : target.mid(slash);
}

// Gives 0 when the header is absent or not a number, and the request then counts as complete once
// its head has arrived.
qsizetype contentLength(const RecordedRequest &request)
{
    for (const QByteArray &line : request.headerLines()) {
        if (line.toLower().startsWith("content-length:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return 0;
}

QByteArray responseHead(const Route &route)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    // A trickle has no length known beforehand, so it is sent in chunks. A drip announces its full
    // length, so the client knows that more bytes are due.
    if (route.kind == Route::Kind::Trickle)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    for (const QByteArray &line : route.headerLines)
        head += line + "\r\n";
    return head + "Connection: close\r\n\r\n";
}

} // namespace

// Lives on the site's thread: accepts connections and answers one request on each.
class SiteWorker : public QObject {
public:
    explicit SiteWorker(SiteScript &script)
        : script_(script)
    {
    }

    // Must run on the worker's thread, because the server and its sockets belong to the thread
    // that creates them. Returns the port in use, which the system picks when port is 0, or 0 on
    // failure.
    quint16 listen(const QHostAddress &address, quint16 port, const std::optional<QSslConfiguration> &tls)
    {
        if (tls) {
            auto *server = new QSslServer(this);
            server->setSslConfiguration(*tls);
            server_ = server;
        } else {
            server_ = new QTcpServer(this);
        }
        // Fires once a socket is ready to take (for HTTPS: after the handshake).
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server_->nextPendingConnection())
                serve(socket);
        });
        return server_->listen(address, port) ? server_->serverPort() : 0;
    }

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        // Shared by the copies of the handler, so the bytes survive from one readyRead to the
        // next.
        auto received = std::make_shared<QByteArray>();
        const auto readRequest = [this, socket, received] {
            *received += socket->readAll();
            if (received->size() > maxRequestBytes) {
                socket->abort();
                return;
            }
            const qsizetype end = received->indexOf(headEnd);
            if (end < 0)
                return;
            RecordedRequest request{received->left(end), {}};
            const qsizetype bodyStart = end + headEnd.size();
            // A request can arrive in pieces, so an incomplete one waits for the next readyRead.
            // With a head of 50 bytes the body starts at 54, and a Content-Length of 10 needs 64
            // bytes in all.
            if (received->size() - bodyStart < contentLength(request))
                return;
            request.body = received->mid(bodyStart, contentLength(request));
            // Later bytes on this connection must not set off a second answer.
            disconnect(socket, &QIODevice::readyRead, this, nullptr);
            // Recorded before the answer goes out, so a client that has its response will find its
            // request in requests().
            script_.record(request);
            answer(socket, request);
        };
        connect(socket, &QIODevice::readyRead, this, readRequest);
        if (socket->bytesAvailable() > 0) // arrived while the socket waited to be taken
            readRequest();
    }

    void answer(QTcpSocket *socket, const RecordedRequest &request)
    {
        // value() gives an empty array for a missing part, so a malformed request line leads to
        // the 404 page instead of an out-of-range access.
        const QList<QByteArray> requestLine = request.requestLine().split(' ');
        const Route route = script_.routeFor(pathOf(requestLine.value(1)));
        const bool headOnly = requestLine.value(0) == "HEAD";
        switch (route.kind) {
        case Route::Kind::Silence:
            // The socket stays open without a reply, so the client has to end the wait itself.
            return;
        case Route::Kind::File:
            // A HEAD request gets the same head, with the body's length in it, but no body.
            socket->write(responseHead(route) + (headOnly ? QByteArray() : route.body));
            socket->disconnectFromHost();
            return;
        case Route::Kind::Drip:
            socket->write(responseHead(route));
            drip(socket, route);
            return;
        case Route::Kind::Trickle:
            socket->write(responseHead(route));
            trickle(socket, route);
            return;
        }
    }

    void trickle(QTcpSocket *socket, const Route &route)
    {
        struct Progress {
            qsizetype bytesSent = 0;
            int chunksSent = 0;
            bool ended = false;
        };
        auto progress = std::make_shared<Progress>();
        // Records the result once. When the site gives up, its own disconnect also emits
        // disconnected, and the flag keeps that from being recorded as the client hanging up.
        const auto end = [this, progress](bool clientHungUp) {
            if (progress->ended)
                return;
            progress->ended = true;
            script_.recordTrickleEnd({progress->bytesSent, clientHungUp});
        };
        auto *timer = new QTimer(socket);
        timer->setTimerType(Qt::PreciseTimer); // never more chunks than intervals
        connect(socket, &QAbstractSocket::disconnected, timer, [timer, end] {
            timer->stop();
            end(true);
        });
        // The size line of a chunk is in hexadecimal: a body of 26 bytes starts with "1a".
        const QByteArray chunk = QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n";
        connect(timer, &QTimer::timeout, socket,
                [socket, timer, progress, end, chunk, bodyBytes = route.body.size(), limit = route.chunkLimit] {
                    // With a limit of 3, the first three ticks send a chunk and the fourth ends
                    // the trickle. The closing zero-length chunk is not sent, so the client sees a
                    // response cut short.
                    if (progress->chunksSent >= limit) {
                        timer->stop();
                        end(false);
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(chunk);
                    // Counts body bytes handed to the socket, without the chunk framing.
                    progress->bytesSent += bodyBytes;
                    ++progress->chunksSent;
                });
        timer->start(route.dripIntervalMs);
    }

    // Sends one byte per tick and closes on the tick after the last one: 3 bytes at 100 ms go out
    // at 100, 200 and 300 ms, and the connection closes at 400. The timer is a child of the
    // socket, so it goes away with it if the client leaves early.
    static void drip(QTcpSocket *socket, const Route &route)
    {
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = route.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(route.dripIntervalMs);
    }

    // Not owned; it must outlive the worker, which holds because the site's destructor waits for
    // the thread to finish.
    SiteScript &script_;
    QTcpServer *server_ = nullptr;
};

QByteArray RecordedRequest::requestLine() const
{
    const qsizetype end = head.indexOf("\r\n");
    return end < 0 ? head : head.left(end);
}

QList<QByteArray> RecordedRequest::headerLines() const
{
    QList<QByteArray> lines;
    // The first piece is the request line. Splitting at the line feed leaves a carriage return at
    // the end of a line, which is removed.
    for (const QByteArray &line : head.split('\n').mid(1))
        lines.append(line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

void SiteScript::setRoute(const QByteArray &path, const Route &route)
{
    const QMutexLocker lock(&mutex_);
    routes_[path] = route;
}

// Returns a copy made under the lock, so the site's thread can go on using it while the test
// changes the routes.
Route SiteScript::routeFor(const QByteArray &path) const
{
    const QMutexLocker lock(&mutex_);
    const auto found = routes_.find(path);
    if (found != routes_.end())
        return found->second;
    Route notFound;
    notFound.status = 404;
    notFound.body = QByteArrayLiteral("<html><body><h1>404 Not Found</h1></body></html>");
    notFound.headerLines = {QByteArrayLiteral("Content-Type: text/html")};
    return notFound;
}

void SiteScript::record(const RecordedRequest &request)
{
    const QMutexLocker lock(&mutex_);
    requests_.append(request);
}

QList<RecordedRequest> SiteScript::requests() const
{
    const QMutexLocker lock(&mutex_);
    return requests_;
}

void SiteScript::recordTrickleEnd(const TrickleEnd &end)
{
    const QMutexLocker lock(&mutex_);
    trickleEnds_.append(end);
}

QList<TrickleEnd> SiteScript::trickleEnds() const
{
    const QMutexLocker lock(&mutex_);
    return trickleEnds_;
}

FakeWebSite::FakeWebSite(const QString &host, Scheme scheme, quint16 port, const QStringList &certificateNames)
    : host_(host)
    , scheme_(scheme)
{
    std::optional<QSslConfiguration> tls;
    if (scheme == Scheme::Https) {
        const std::optional<SiteTls> made = makeSiteTls(certificateFolder_.path(), certificateNames.isEmpty()
                                                                                       ? QStringList{host}
                                                                                       : certificateNames);
        // Without a certificate no thread is started and the port stays 0, so isListening()
        // reports the failure.
        if (!made)
            return;
        tls = made->server;
        caFile_ = made->caFile;
    }
    worker_ = new SiteWorker(script_);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    // The blocking call makes port_ valid when the constructor returns and keeps the captured
    // references alive while the worker uses them. The thread must already be running, or the call
    // would wait for ever.
    QMetaObject::invokeMethod(
        worker_, [&] { port_ = worker_->listen(QHostAddress(host), port, tls); }, Qt::BlockingQueuedConnection);
}

FakeWebSite::~FakeWebSite()
{
    // Ending the thread also deletes the worker, through the finished connection. If the thread
    // was never started, both calls return at once.
    thread_.quit();
    thread_.wait();
}

QByteArray FakeWebSite::authority() const
{
    return host_.toUtf8() + ':' + QByteArray::number(port_);
}

QByteArray FakeWebSite::baseUrl() const
{
    return (scheme_ == Scheme::Https ? QByteArrayLiteral("https://") : QByteArrayLiteral("http://")) + authority();
}

void FakeWebSite::serveFile(const QByteArray &path, const QByteArray &body, int status,
                            const QList<QByteArray> &headerLines)
{
    setRoute(path, {Route::Kind::File, status, body, headerLines, 0});
}

void FakeWebSite::serveRedirect(const QByteArray &path, int status, const QByteArray &location)
{
    setRoute(path, {Route::Kind::File, status, QByteArrayLiteral("moved"), {"Location: " + location}, 0});
}

void FakeWebSite::serveSilence(const QByteArray &path)
{
    // The status is a filler here, as a silent route sends no response head.
    setRoute(path, {Route::Kind::Silence, 200, {}, {}, 0});
}

void FakeWebSite::serveDrip(const QByteArray &path, const QByteArray &body, int intervalMs)
{
    setRoute(path, {Route::Kind::Drip, 200, body, {}, intervalMs});
}

void FakeWebSite::serveTrickle(const QByteArray &path, const QByteArray &chunk, int intervalMs, int chunkLimit)
{
    setRoute(path, {Route::Kind::Trickle, 200, chunk, {}, intervalMs, chunkLimit});
}
