#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <map>

class SiteWorker;

// A request as the site received it.
struct RecordedRequest {
    QByteArray head; // request line and header lines, CR LF separated, without the blank line
    QByteArray body;

    QByteArray requestLine() const;
    QList<QByteArray> headerLines() const;
};

// What the site answers for one path.
struct Route {
    enum class Kind { File, Silence, Drip, Trickle };
    Kind kind = Kind::File;
    int status = 200;
    QByteArray body;
    QList<QByteArray> headerLines; // extra response header lines, without CR LF
    int dripIntervalMs = 0;        // Drip: one body byte every interval; Trickle: the body every interval
    int chunkLimit = 0;            // Trickle: the site gives up after this many chunks
};

// How a trickle ended: the body bytes the site got to send, and whether the client hung up
// (or the site gave up after its chunk limit).
struct TrickleEnd {
    qsizetype bytesSent = 0;
    bool clientHungUp = false;
};

// The routes a site serves and the requests it received, shared between the test's thread
// and the site's.
class SiteScript {
public:
    void setRoute(const QByteArray &path, const Route &route);
    Route routeFor(const QByteArray &path) const; // a 404 page for unknown paths
    void record(const RecordedRequest &request);
    QList<RecordedRequest> requests() const;
    void recordTrickleEnd(const TrickleEnd &end);
    QList<TrickleEnd> trickleEnds() const;

private:
    mutable QMutex mutex_;
    std::map<QByteArray, Route> routes_;
    QList<RecordedRequest> requests_;
    QList<TrickleEnd> trickleEnds_;
};

// A small HTTP/1.1 web site on a loopback address, served from its own thread because
// webFetch blocks the calling thread. HTTPS with a certificate from a CA made for it in a
// temporary folder, or plain HTTP (also a stand-in for a proxy: absolute request targets are
// served by their path). Unknown paths get a 404 page. Routes are set before fetching.
class FakeWebSite {
public:
    enum class Scheme { Https, Http };
    // certificateNames: the names the server certificate is made for (default: the host).
    explicit FakeWebSite(const QString &host, Scheme scheme = Scheme::Https, quint16 port = 0,
                         const QStringList &certificateNames = {});
    ~FakeWebSite();
    FakeWebSite(const FakeWebSite &) = delete;
    FakeWebSite &operator=(const FakeWebSite &) = delete;

    bool isListening() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QByteArray baseUrl() const;   // "https://127.0.0.N:port"
    QByteArray authority() const; // "127.0.0.N:port"
    QString caFile() const { return caFile_; }

    void setRoute(const QByteArray &path, const Route &route) { script_.setRoute(path, route); }
    void serveFile(const QByteArray &path, const QByteArray &body, int status = 200,
                   const QList<QByteArray> &headerLines = {});
    void serveRedirect(const QByteArray &path, int status, const QByteArray &location);
    void serveSilence(const QByteArray &path);
    void serveDrip(const QByteArray &path, const QByteArray &body, int intervalMs);
    // A chunked response that never ends: the chunk again every interval, until the client hangs
    // up (or, so that a client that never does cannot hold a test for ever, chunkLimit chunks).
    void serveTrickle(const QByteArray &path, const QByteArray &chunk, int intervalMs, int chunkLimit);

    QList<RecordedRequest> requests() const { return script_.requests(); }
    // The trickles that have ended, in the order they ended.
    QList<TrickleEnd> trickleEnds() const { return script_.trickleEnds(); }

private:
    QString host_;
    Scheme scheme_;
    QTemporaryDir certificateFolder_;
    QString caFile_;
    quint16 port_ = 0;
    QThread thread_;
    SiteWorker *worker_ = nullptr;
    SiteScript script_;
};
