#include "connection/WebFetch.h"

#include "connection/CurlLibrary.h"
#include "connection/ExtraCa.h"
#include "connection/WebFetchText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// A hostile or broken server must not exhaust memory; nothing the program fetches comes near.
constexpr qsizetype maxBodyBytes = qsizetype(64) * 1024 * 1024;
constexpr long maxRedirects = 10;
constexpr qint64 defaultTimeoutMs = 15000;
// A request's phases, each with its own time-out: connect (name resolution included), send and
// receive. Together they bound the whole request, so a trickle that keeps each phase alive ends too.
constexpr qint64 phaseCount = 3;

// PEM file of extra certificate authorities trusted besides the system's.
QString extraCaFile()
{
    return qEnvironmentVariable("DIALVPS_CA_FILE");
}

// libcurl's functions; only called once webFetch has found the library loaded.
const CurlLibrary &curl()
{
    return *curlLibrary();
}

// Where the system keeps its certificate authorities one file each (hashed names), the peer's
// issuer is read on demand instead of parsing the whole bundle on every request.
bool hasSystemCaDirectory(CURL *handle)
{
    char *directory = nullptr;
    return curl().easyGetinfo(handle, CURLINFO_CAPATH, &directory) == CURLE_OK && directory
           && QFileInfo(QFile::decodeName(directory)).isDir();
}

// The caller's easy handle, reset afterwards so that it keeps no pointer into this call,
// or a handle of our own.
class RequestHandle {
public:
    explicit RequestHandle(void *callersHandle)
        : handle_(callersHandle ? static_cast<CURL *>(callersHandle) : curl().easyInit())
        , owned_(!callersHandle)
    {
        // A handle of our own looks the system's CAs up one by one; a caller's keeps its settings.
        if (owned_ && handle_ && hasSystemCaDirectory(handle_))
            curl().easySetopt(handle_, CURLOPT_CAINFO, static_cast<const char *>(nullptr));
    }
    ~RequestHandle()
    {
        if (handle_ && owned_)
            curl().easyCleanup(handle_);
        else if (handle_)
            curl().easyReset(handle_);
    }
    RequestHandle(const RequestHandle &) = delete;
    RequestHandle &operator=(const RequestHandle &) = delete;
    CURL *get() const { return handle_; }

private:
    CURL *handle_;
    bool owned_;
};

struct HeaderListDeleter {
    void operator()(curl_slist *list) const { curl().slistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

bool appendHeader(HeaderList &list, const QByteArray &line)
{
    curl_slist *extended = curl().slistAppend(list.get(), line.constData());
    if (!extended)
        return false;
    (void)list.release();
    list.reset(extended);
    return true;
}

// What the transfer callbacks collect.
struct Transfer {
    QByteArray body;
    qsizetype wantedBytes = 0; // > 0: the transfer ends once the body holds this many bytes
    bool hasWanted = false;
    QByteArray headers;     // the latest response's header lines, each ending in CR LF
    qint64 idleLimitMs = 0; // 0: no idle watchdog
    bool connected = false;
    QElapsedTimer sinceActivity;
    curl_off_t downloaded = -1;
    curl_off_t uploaded = -1;
};

size_t receiveBody(char *data, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const size_t bytes = size * count;
    if (transfer->wantedBytes > 0) {
        transfer->body.append(data, qMin(qsizetype(bytes), transfer->wantedBytes - transfer->body.size()));
        transfer->hasWanted = transfer->body.size() == transfer->wantedBytes;
        return transfer->hasWanted ? 0 : bytes; // 0 ends the transfer: the rest is not wanted
    }
    if (qsizetype(bytes) > maxBodyBytes - transfer->body.size())
        return 0; // aborts the transfer
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

size_t receiveHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const size_t bytes = size * count;
    QByteArray line(data, qsizetype(bytes));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/"))
        transfer->headers.clear(); // a new response (redirect, interim or proxy reply) begins
    else if (!line.isEmpty())
        transfer->headers += line + "\r\n";
    return bytes;
}

// Called once the connection is made or reused, before the request goes out.
int markConnected(void *userData, char *, char *, int, int)
{
    auto *transfer = static_cast<Transfer *>(userData);
    transfer->connected = true;
    transfer->sinceActivity.restart();
    return CURL_PREREQFUNC_OK;
}

// Send and receive time-outs: aborts when no byte has moved for the idle limit.
int watchIdle(void *userData, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto *transfer = static_cast<Transfer *>(userData);
    if (downloaded != transfer->downloaded || uploaded != transfer->uploaded) {
        transfer->downloaded = downloaded;
        transfer->uploaded = uploaded;
        transfer->sinceActivity.restart();
        return 0;
    }
    return transfer->connected && transfer->sinceActivity.elapsed() > transfer->idleLimitMs ? 1 : 0;
}

struct Request {
    QByteArray url;
    QByteArray requestHeaders;
    QByteArray cookies;
    QByteArray caFile;
};

class Options {
public:
    explicit Options(CURL *handle)
        : handle_(handle)
    {
    }
    template<typename Value> void set(CURLoption option, Value value)
    {
        ok_ = ok_ && curl().easySetopt(handle_, option, value) == CURLE_OK;
    }
    bool ok() const { return ok_; }

private:
    CURL *handle_;
    bool ok_ = true;
};

// From an https address only https redirects are followed: a redirect never downgrades the
// request to cleartext.
const char *redirectProtocols(const QByteArray &url)
{
    return url.left(8).toLower() == "https://" ? "https" : "http,https";
}

bool buildHeaderList(const Request &request, HeaderList &list)
{
    bool ok = true;
    if (!request.cookies.isEmpty() && !holdsLineBreak(request.cookies))
        ok = appendHeader(list, "Cookie: " + request.cookies);
    bool hasAccept = false;
    for (const HeaderLine &line : sendableHeaderLines(request.requestHeaders)) {
        hasAccept = hasAccept || line.name.compare("Accept", Qt::CaseInsensitive) == 0;
        // libcurl sends "Name;" as a header with an empty value ("Name:" would remove it).
        ok = ok && appendHeader(list, line.value.isEmpty() ? line.name + ';' : line.name + ": " + line.value);
    }
    if (!hasAccept)
        ok = ok && appendHeader(list, "Accept:"); // no Accept header of libcurl's own
    return ok && appendHeader(list, "Expect:");   // send a POST body without waiting for 100-continue
}

void setTimeouts(Options &set, Transfer &transfer, int timeoutSeconds)
{
    if (timeoutSeconds == -1)
        return;
    const qint64 limitMs = timeoutSeconds >= 1 ? qint64(timeoutSeconds) * 1000 : defaultTimeoutMs;
    transfer.idleLimitMs = limitMs;
    set.set(CURLOPT_CONNECTTIMEOUT_MS, long(limitMs));
    set.set(CURLOPT_TIMEOUT_MS, long(phaseCount * limitMs));
    set.set(CURLOPT_PREREQFUNCTION, &markConnected);
    set.set(CURLOPT_PREREQDATA, &transfer);
    set.set(CURLOPT_XFERINFOFUNCTION, &watchIdle);
    set.set(CURLOPT_XFERINFODATA, &transfer);
    set.set(CURLOPT_NOPROGRESS, 0L);
}

void setMethodAndBody(Options &set, const WebFetchOptions &options)
{
    switch (options.method) {
    case 1: {
        const QByteArray &body = options.byteBody.isEmpty() ? options.body : options.byteBody;
        set.set(CURLOPT_POST, 1L);
        set.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        set.set(CURLOPT_POSTFIELDS, body.constData());
        break;
    }
    case 2:
        set.set(CURLOPT_NOBODY, 1L);
        break;
    default:
        set.set(CURLOPT_HTTPGET, 1L);
        break;
    }
}

bool setProxy(Options &set, const WebFetchOptions &options, HeaderList &proxyHeaders)
{
    // An empty proxy also keeps libcurl from taking one from the environment.
    set.set(CURLOPT_PROXY, options.proxyAddress.constData());
    if (options.proxyAddress.isEmpty() || options.proxyUser.isEmpty() || options.proxyAuthMode != 1)
        return true;
    const QByteArray credentials = options.proxyUser + ':' + options.proxyPassword;
    if (!appendHeader(proxyHeaders, "Proxy-Authorization: Basic " + credentials.toBase64()))
        return false;
    set.set(CURLOPT_PROXYHEADER, proxyHeaders.get());
    set.set(CURLOPT_HEADEROPT, long(CURLHEADER_SEPARATE)); // never to the web site itself
    return true;
}

// Sets every option of one request; false when one cannot be set.
bool prepare(CURL *handle, const Request &request, const WebFetchOptions &options, Transfer &transfer,
             HeaderList &headers, HeaderList &proxyHeaders)
{
    Options set(handle);
    set.set(CURLOPT_URL, request.url.constData());
    set.set(CURLOPT_PROTOCOLS_STR, "http,https");
    set.set(CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(request.url));
    set.set(CURLOPT_FOLLOWLOCATION, options.noRedirect ? 0L : 1L);
    set.set(CURLOPT_MAXREDIRS, maxRedirects);
    // NOLINTNEXTLINE(readability-redundant-casting): an enum before curl 8, a long since
    set.set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    set.set(CURLOPT_NOSIGNAL, 1L);
    set.set(CURLOPT_SSL_VERIFYPEER, 1L);
    set.set(CURLOPT_SSL_VERIFYHOST, 2L);
    set.set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    set.set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    set.set(CURLOPT_WRITEFUNCTION, &receiveBody);
    set.set(CURLOPT_WRITEDATA, &transfer);
    set.set(CURLOPT_HEADERFUNCTION, &receiveHeader);
    set.set(CURLOPT_HEADERDATA, &transfer);
    setTimeouts(set, transfer, options.timeoutSeconds);
    setMethodAndBody(set, options);
    if (!request.caFile.isEmpty() && !trustExtraCaFile(handle, request.caFile))
        return false;
    if (!buildHeaderList(request, headers) || !setProxy(set, options, proxyHeaders))
        return false;
    set.set(CURLOPT_HTTPHEADER, headers.get());
    return set.ok();
}

// Whether the transfer ended as it should: complete, or ended once the wanted bytes were in.
bool performed(CURLcode result, const Transfer &transfer)
{
    return result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.hasWanted);
}

} // namespace

QByteArray webFetch(const QByteArray &url, const WebFetchOptions &options)
{
    if (!curlLibrary())
        return {};
    const RequestHandle handle(options.requestObject);
    if (!handle.get())
        return {};

    const QByteArray requestHeaders = completeRequestHeaders(options.extraHeaders ? *options.extraHeaders
                                                                                  : QByteArray(),
                                                             url);
    if (options.extraHeaders)
        *options.extraHeaders = requestHeaders;

    const Request request{url, requestHeaders, options.cookies ? *options.cookies : QByteArray(),
                          caFileName(extraCaFile())};
    Transfer transfer;
    transfer.wantedBytes = qMin(options.bodyLimit, maxBodyBytes);
    HeaderList headers;
    HeaderList proxyHeaders;
    long status = 0;
    const bool done = prepare(handle.get(), request, options, transfer, headers, proxyHeaders)
                      && performed(curl().easyPerform(handle.get()), transfer)
                      && curl().easyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;

    const QByteArray responseHeaders = done ? normaliseSetCookie(transfer.headers) : QByteArray();
    QByteArray responseCookies = collectCookies(responseHeaders);
    if (done && options.mergeCookies && options.cookies) {
        responseCookies = mergeCookies(*options.cookies, responseCookies);
        *options.cookies = responseCookies;
    }
    if (options.returnedHeaders)
        *options.returnedHeaders = responseHeaders;
    if (options.returnedCookies)
        *options.returnedCookies = responseCookies;
    if (options.returnedStatus)
        *options.returnedStatus = done ? int(status) : 0;
    return done ? transfer.body : QByteArray();
}
