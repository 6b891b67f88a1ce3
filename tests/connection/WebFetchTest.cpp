#include "connection/WebFetch.h"
#include "connection/Gbk.h"
#include "support/FakeWebSite.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Whole header lines, as headerLines() gives them, so they can be compared without taking names
// and values apart.
const QByteArray agent = QByteArrayLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
const QByteArray contentType = QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded");

class WebFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes the test body be skipped, so no test runs against a site
        // that did not start.
        ASSERT_TRUE(site.isListening());
        trustSiteCa(site);
    }
    // The environment belongs to the whole process; left set, the variable would still name this
    // site's CA in tests outside the fixture.
    void TearDown() override { qunsetenv("DIALVPS_CA_FILE"); }

    // The variable names one file, so a second call replaces the site trusted before instead of
    // adding to it.
    static void trustSiteCa(const FakeWebSite &trusted)
    {
        qputenv("DIALVPS_CA_FILE", QFile::encodeName(trusted.caFile()));
    }
    QByteArray url(const char *path) const { return site.baseUrl() + path; }

    // Each test gets a new fixture object and with it a new site, so the list of requests starts
    // empty.
    FakeWebSite site{testHost()};
};

TEST_F(WebFetch, SendsTheCompletedHeadersInOrder)
{
    site.serveFile("/ip.txt", "127.0.0.1");
    const QByteArray address = url("/ip.txt");
    const QByteArray host = "Host: " + site.authority();
    // An absent extraHeaders means that no pointer is passed at all, which is a different case
    // from passing empty text. The caller's own User-Agent moves to the front and replaces the
    // default one, while the other four defaults keep their order behind it.
    const struct {
        const char *name;
        std::optional<QByteArray> extraHeaders;
        QList<QByteArray> sent;
    } cases[] = {
        {"url only: the five defaults, Referer = url",
         std::nullopt,
         {host, "Accept: */*", "Referer: " + address, "Accept-Language: zh-cn", agent, contentType}},
        {"own agent first, the rest behind it",
         "User-Agent: Mine/1.0",
         {host, "User-Agent: Mine/1.0", "Accept: */*", "Referer: " + address, "Accept-Language: zh-cn", contentType}},
    };
    for (const auto &c : cases) {
        // webFetch both reads and rewrites this text through the pointer in the options, so each
        // case works on its own copy.
        QByteArray extraHeaders = c.extraHeaders.value_or(QByteArray());
        WebFetchOptions options;
        if (c.extraHeaders)
            options.extraHeaders = &extraHeaders;
        EXPECT_EQ(webFetch(address, options), "127.0.0.1") << c.name;
        // The site keeps the requests of earlier cases too; the last one belongs to this case.
        const QList<RecordedRequest> requests = site.requests();
        ASSERT_FALSE(requests.isEmpty()) << c.name;
        EXPECT_EQ(requests.last().requestLine(), "GET /ip.txt HTTP/1.1") << c.name;
        EXPECT_EQ(requests.last().headerLines(), c.sent) << c.name;
        if (c.extraHeaders) {
            // The text written back is the completed header list without Host, hence mid(1),
            // joined by CR LF and with no line end after the last header.
            EXPECT_EQ(extraHeaders, QByteArrayList(c.sent.mid(1)).join("\r\n")) << c.name << ": written back";
        }
    }
}

// Every CR and LF on the wire belongs to a CR LF pair that ends a line.
bool onlyWholeLineEnds(const QByteArray &head)
{
    // With the pairs removed, any CR or LF left over stood alone: "a\nb\r\n" becomes "a\nb" and is
    // refused.
    const QByteArray withoutLineEnds = QByteArray(head).replace("\r\n", "");
    return !withoutLineEnds.contains('\r') && !withoutLineEnds.contains('\n');
}

TEST_F(WebFetch, NeverSendsALoneLineBreakInAHeader)
{
    site.serveFile("/ip.txt", "127.0.0.1");
    const QByteArray address = url("/ip.txt");
    // The extra headers are cut at CR LF, and a line with a lone break inside is dropped whole,
    // including its harmless first half: "X-Note: a" is missing from the request as well. Cookies
    // are one value, so a break anywhere in them leaves out the entire Cookie header.
    const struct {
        const char *name;
        QByteArray extraHeaders;
        QByteArray cookies;
        QList<QByteArray> sent;
    } cases[] = {
        {"lone LF and lone CR lines are left out",
         "X-Note: a\nInjected: 1\r\nX-Kept: b\r\nX-Other: c\rInjected: 2",
         {},
         {"X-Kept: b", "Accept: */*", "Referer: " + address, "Accept-Language: zh-cn", agent, contentType}},
        {"cookies with a line break are left out",
         "User-Agent: Mine/1.0",
         "a=1\r\nInjected: 3",
         {"User-Agent: Mine/1.0", "Accept: */*", "Referer: " + address, "Accept-Language: zh-cn", contentType}},
    };
    for (const auto &c : cases) {
        QByteArray extraHeaders = c.extraHeaders;
        QByteArray cookies = c.cookies;
        WebFetchOptions options{.cookies = &cookies, .extraHeaders = &extraHeaders};
        EXPECT_EQ(webFetch(address, options), "127.0.0.1") << c.name;
        ASSERT_FALSE(site.requests().isEmpty()) << c.name;
        const RecordedRequest request = site.requests().last();
        EXPECT_TRUE(onlyWholeLineEnds(request.head)) << c.name;
        EXPECT_FALSE(request.head.contains("Injected")) << c.name;
        EXPECT_EQ(request.headerLines().mid(1), c.sent) << c.name; // after Host
    }
}

TEST_F(WebFetch, UsesTheMethodAndBody)
{
    site.serveFile("/form", "answer");
    // Methods 0, 1 and 2 are GET, POST and HEAD, and the unlisted 7 falls back to GET. When both
    // bodies are given, byteBody wins, and its zero byte is sent as part of its 3 bytes. HEAD
    // brings back a status but no body.
    const struct {
        int method;
        QByteArray body;
        QByteArray byteBody;
        QByteArray requestLine;
        QByteArray sentBody;
        QByteArray result;
    } cases[] = {
        {0, {}, {}, "GET /form HTTP/1.1", {}, "answer"},
        {1, "a=1", {}, "POST /form HTTP/1.1", "a=1", "answer"},
        {1, "a=1", QByteArray("b\0c", 3), "POST /form HTTP/1.1", QByteArray("b\0c", 3), "answer"},
        {2, {}, {}, "HEAD /form HTTP/1.1", {}, {}},
        {7, {}, {}, "GET /form HTTP/1.1", {}, "answer"},
    };
    for (const auto &c : cases) {
        int status = 0;
        WebFetchOptions options{.method = c.method, .body = c.body, .returnedStatus = &status, .byteBody = c.byteBody};
        EXPECT_EQ(webFetch(url("/form"), options), c.result) << c.requestLine.constData();
        EXPECT_EQ(status, 200) << c.requestLine.constData();
        ASSERT_FALSE(site.requests().isEmpty());
        EXPECT_EQ(site.requests().last().requestLine(), c.requestLine);
        EXPECT_EQ(site.requests().last().body, c.sentBody) << c.requestLine.constData();
    }
}

TEST_F(WebFetch, ReturnsBodiesWholeWhateverTheStatus)
{
    const QByteArray large(1 << 20, 'x');
    // 9 characters, the zero byte and 4 more make 14. The part behind the zero has to come back
    // too, so the result must not be handled as zero-terminated text.
    const QByteArray withZero("127.0.0.1\0junk", 14);
    site.serveFile("/large", large);
    site.serveFile("/zero", withZero);
    // Nothing is served at /missing, so the site answers with its 404 page. An HTTP error is still
    // an answer: its body and status are returned, unlike a failed transfer, which gives an empty
    // body and status 0.
    const struct {
        const char *path;
        QByteArray body;
        int status;
    } cases[] = {
        {"/large", large, 200},
        {"/zero", withZero, 200},
        {"/missing", "<html><body><h1>404 Not Found</h1></body></html>", 404},
    };
    for (const auto &c : cases) {
        int status = 0;
        const QByteArray body = webFetch(url(c.path), {.returnedStatus = &status});
        EXPECT_EQ(body.size(), c.body.size()) << c.path;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies on a mismatch, a
        // megabyte each for /large.
        EXPECT_TRUE(body == c.body) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
    }
}

TEST_F(WebFetch, FollowsRedirectsUnlessTold)
{
    // The two redirects form a chain: /moved leads to /old and that to /new, so the first case
    // takes two hops.
    site.serveRedirect("/old", 302, "/new");
    site.serveRedirect("/moved", 301, "/old");
    site.serveFile("/new", "target", 200, {"X-Final: yes"});
    const struct {
        const char *path;
        bool noRedirect;
        QByteArray body;
        int status;
        QByteArray headerLine;
    } cases[] = {
        {"/moved", false, "target", 200, "X-Final: yes\r\n"},
        {"/old", true, "moved", 302, "Location: /new\r\n"},
    };
    for (const auto &c : cases) {
        int status = 0;
        QByteArray headers;
        const QByteArray body = webFetch(url(c.path), {.returnedHeaders = &headers,
                                                       .returnedStatus = &status,
                                                       .noRedirect = c.noRedirect});
        EXPECT_EQ(body, c.body) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_TRUE(headers.contains(c.headerLine)) << c.path << ": " << headers.constData();
        EXPECT_FALSE(headers.contains("HTTP/")) << c.path << ": no status line";
        // With redirects followed, the Location lines of both hops must be gone from the returned
        // headers. With noRedirect the redirect is itself the last response, so its Location has
        // to be there.
        EXPECT_EQ(headers.contains("Location:"), c.noRedirect) << c.path << ": only the last response's headers";
    }
}

// From an https address only https redirects are followed: a downgrade fails, and the cleartext
// site is never asked. From an http address both are followed.
TEST_F(WebFetch, NeverFollowsARedirectFromHttpsToHttp)
{
    FakeWebSite plain(testHost(), FakeWebSite::Scheme::Http);
    ASSERT_TRUE(plain.isListening());
    // The cleartext site has its own text under the same path, so a downgrade that was followed
    // would show in the body as "cleartext".
    plain.serveFile("/ip.txt", "cleartext");
    plain.serveRedirect("/up", 302, url("/ip.txt"));
    site.serveFile("/ip.txt", "127.0.0.1");
    site.serveRedirect("/down", 302, plain.baseUrl() + "/ip.txt");
    site.serveRedirect("/same", 301, url("/ip.txt"));
    // "https" is 5 letters long, so mid(5) keeps everything from "://" on. The rule has to hold
    // for an upper-case scheme as well.
    const QByteArray upperCaseScheme = "HTTPS" + url("/down").mid(5);
    const struct {
        QByteArray url;
        QByteArray body;
        int status;
    } cases[] = {
        {url("/down"), {}, 0},
        {upperCaseScheme, {}, 0},
        {url("/same"), "127.0.0.1", 200},
        {plain.baseUrl() + "/up", "127.0.0.1", 200},
    };
    for (const auto &c : cases) {
        // Starts at -1 because 0 is an expected result here: a refused redirect reports 0, not the
        // 302 that was received, and the variable must be seen to be written.
        int status = -1;
        EXPECT_EQ(webFetch(c.url, {.returnedStatus = &status}), c.body) << c.url.constData();
        EXPECT_EQ(status, c.status) << c.url.constData();
    }
    for (const RecordedRequest &request : plain.requests())
        EXPECT_EQ(request.requestLine(), "GET /up HTTP/1.1") << "the cleartext site saw only its own address";
}

TEST_F(WebFetch, CollectsAndMergesCookies)
{
    // One name is served in lower case, yet the returned headers are expected to spell both as
    // Set-Cookie.
    site.serveFile("/login", "ok", 200, {"set-cookie: a=1; Path=/; HttpOnly", "Set-Cookie: b=2"});
    // The caller holds a=0 and c=3, and the answer sets a=1 and b=2. Merging puts the answer's
    // cookies first and keeps what it did not name, giving "a=1; b=2; c=3" in both outputs.
    // Without merging the caller's text stays as it was and the returned cookies are those of the
    // answer alone. Attributes such as Path are left out of the cookie texts.
    const struct {
        const char *name;
        bool passCookies;
        bool merge;
        QByteArray cookiesAfter;
        QByteArray returned;
    } cases[] = {
        {"no cookies given", false, true, {}, "a=1; b=2"},
        {"merged into both", true, true, "a=1; b=2; c=3", "a=1; b=2; c=3"},
        {"merge turned off", true, false, "a=0; c=3", "a=1; b=2"},
    };
    for (const auto &c : cases) {
        QByteArray cookies = "a=0; c=3";
        QByteArray returned;
        QByteArray headers;
        WebFetchOptions options{.returnedCookies = &returned, .returnedHeaders = &headers, .mergeCookies = c.merge};
        if (c.passCookies)
            options.cookies = &cookies;
        EXPECT_EQ(webFetch(url("/login"), options), "ok") << c.name;
        EXPECT_EQ(returned, c.returned) << c.name;
        if (c.passCookies) {
            EXPECT_EQ(cookies, c.cookiesAfter) << c.name;
            // The request carries the values from before the merge, since the new ones arrive with
            // its answer.
            EXPECT_TRUE(site.requests().last().headerLines().contains("Cookie: a=0; c=3")) << c.name;
        }
        EXPECT_TRUE(headers.contains("\r\nSet-Cookie: a=1; Path=/; HttpOnly\r\nSet-Cookie: b=2\r\n")) << c.name;
    }
}

TEST_F(WebFetch, FailuresGiveNothing)
{
    // This certificate is made out to localhost while the address uses the test host.
    FakeWebSite otherName(testHost(), FakeWebSite::Scheme::Https, 0, {QStringLiteral("localhost")});
    FakeWebSite untrusted(testHost());
    site.serveSilence("/silent");
    const struct {
        const char *name;
        QByteArray url;
        int timeoutSeconds;
        // The site whose request log must stay empty, or null where a case has no such check.
        const FakeWebSite *served;
    } cases[] = {
        {"certificate from an unknown CA", untrusted.baseUrl() + "/ip.txt", 0, &untrusted},
        {"certificate for another name", otherName.baseUrl() + "/ip.txt", 0, &otherName},
        {"nothing listening", "https://" + testHost().toUtf8() + ":1/ip.txt", 0, nullptr},
        {"silent server", url("/silent"), 1, nullptr},
        {"scheme other than http(s)", "ftp://" + testHost().toUtf8() + "/ip.txt", 0, nullptr},
    };
    // With this CA trusted, the certificate for another name passes the authority check and can be
    // refused for its name alone.
    trustSiteCa(otherName);
    for (const auto &c : cases) {
        // The outputs start with stale values to show that a failure clears them instead of
        // leaving them untouched. The caller's own cookies are the exception: they must survive,
        // because there is no answer to merge into them.
        QByteArray cookies = "a=1";
        QByteArray returnedCookies = "stale";
        QByteArray headers = "stale";
        int status = 99;
        const QByteArray body = webFetch(c.url, {.cookies = &cookies,
                                                 .returnedCookies = &returnedCookies,
                                                 .returnedHeaders = &headers,
                                                 .returnedStatus = &status,
                                                 .timeoutSeconds = c.timeoutSeconds});
        EXPECT_TRUE(body.isEmpty()) << c.name;
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_TRUE(headers.isEmpty()) << c.name;
        EXPECT_TRUE(returnedCookies.isEmpty()) << c.name;
        EXPECT_EQ(cookies, "a=1") << c.name;
        if (c.served) {
            EXPECT_TRUE(c.served->requests().isEmpty()) << c.name << ": no request may reach an unverified peer";
        }
    }
}

TEST_F(WebFetch, TrustsTheExtraCaFileOnlyWhenSet)
{
    site.serveFile("/ip.txt", "127.0.0.1");
    EXPECT_EQ(webFetch(url("/ip.txt")), "127.0.0.1");
    // The variable is looked at again on later calls, so removing it takes effect within the
    // running process.
    qunsetenv("DIALVPS_CA_FILE");
    EXPECT_EQ(webFetch(url("/ip.txt")), QByteArray());
    // The second fetch ended at the certificate check, before a request was sent, so the site
    // still counts one.
    EXPECT_EQ(site.requests().size(), 1);
}

TEST_F(WebFetch, TrustsTheExtraCaFileBesideTheDefaultAuthorities)
{
    FakeWebSite other(testHost());
    ASSERT_TRUE(other.isListening());
    site.serveFile("/ip.txt", "default");
    other.serveFile("/ip.txt", "extra");
    // From here the variable names the other site's CA, so the fixture's site can be verified only
    // through the CA set on the handle below. Dropping either source of trust would make one of
    // the two fetches come back empty.
    trustSiteCa(other);
    for (const FakeWebSite *served : {&site, &other}) {
        CURL *handle = curl_easy_init();
        ASSERT_NE(handle, nullptr);
        // The site's CA stands in for the system's authorities of this handle.
        ASSERT_EQ(curl_easy_setopt(handle, CURLOPT_CAINFO, QFile::encodeName(site.caFile()).constData()), CURLE_OK);
        EXPECT_EQ(webFetch(served->baseUrl() + "/ip.txt", {.requestObject = handle}),
                  served == &site ? "default" : "extra");
        curl_easy_cleanup(handle);
    }
}

TEST_F(WebFetch, TimeOutsCountIdleTimeOnly)
{
    site.serveSilence("/silent");
    // Six bytes 350 ms apart have five gaps, 1750 ms in total. Each gap is well below the 1 s
    // time-out, but the sum is above it, so a limit on the whole transfer would cut the body
    // short.
    site.serveDrip("/drip", "abcdef", 350);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(webFetch(url("/silent"), {.timeoutSeconds = 1}), QByteArray());
    // The bound lies 100 ms below the time-out to leave room for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 900) << "the silent site is given up by the time-out";

    clock.restart();
    EXPECT_EQ(webFetch(url("/drip"), {.timeoutSeconds = 1}), "abcdef");
    EXPECT_GE(clock.elapsed(), 1500) << "the drip lasts longer than the time-out";
}

// Idle time-outs never fire while bytes keep coming; a request still ends once the time-outs of
// its phases (connect, send, receive) have passed together.
TEST_F(WebFetch, GivesUpAnEndlessTrickleAtTheSumOfItsPhases)
{
    constexpr int intervalMs = 50;
    // Three phases of the 1 s time-out given below, in milliseconds.
    constexpr int phasesMs = 3 * 1000;
    // 8 * 3000 / 50 = 480 bytes take 24 s to send, so an end near 3 s must come from the client.
    site.serveTrickle("/trickle", "x", intervalMs, 8 * phasesMs / intervalMs);

    QElapsedTimer clock;
    clock.start();
    // Bytes had already arrived by then, but a transfer that is given up returns nothing rather
    // than a partial body.
    EXPECT_EQ(webFetch(url("/trickle"), {.timeoutSeconds = 1}), QByteArray());
    EXPECT_GE(clock.elapsed(), phasesMs - 100) << "the trickle goes on for as long as the client reads";
    // The site may notice the closed connection a little after webFetch has returned, so its
    // record is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.trickleEnds().isEmpty(); }));
    const TrickleEnd end = site.trickleEnds().first();
    EXPECT_TRUE(end.clientHungUp);
    // 3000 / 50 gives 60 one-byte sends in the time allowed, plus 10 for the delay until the site
    // sees the hang-up.
    EXPECT_LE(end.bytesSent, phasesMs / intervalMs + 10) << "bytes the site got to send before the client hung up";
}

// A caller that wants only the start of a body gets that start, and the transfer ends there
// instead of reading the rest.
TEST_F(WebFetch, StopsReadingAtTheCallersBodyLimit)
{
    const QByteArray chunk(1000, 'a');
    // A thousand chunks of 1000 bytes, 10 ms apart, would take about 10 s. The limit of 254 falls
    // inside the first chunk, so the cut has to be made within received data.
    site.serveTrickle("/endless", chunk, 10, 1000);
    site.serveFile("/short", "127.0.0.1");

    int status = 0;
    EXPECT_EQ(webFetch(url("/endless"), {.returnedStatus = &status, .bodyLimit = 254}), chunk.left(254));
    // Stopping at the limit counts as success: status and partial body are kept, in contrast to a
    // time-out.
    EXPECT_EQ(status, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.trickleEnds().isEmpty(); }));
    EXPECT_TRUE(site.trickleEnds().first().clientHungUp);
    // The bound is 100000 of the 1000000 bytes, which allows for chunks already under way when the
    // client hangs up.
    EXPECT_LT(site.trickleEnds().first().bytesSent, 100 * chunk.size());

    EXPECT_EQ(webFetch(url("/short"), {.bodyLimit = 254}), "127.0.0.1") << "a shorter body comes whole";
}

TEST_F(WebFetch, SendsProxyCredentialsToTheProxy)
{
    FakeWebSite proxy(testHost(), FakeWebSite::Scheme::Http);
    proxy.serveFile("/ip.txt", "via proxy");
    const QByteArray credentials = "Proxy-Authorization: Basic 08O7pzpwOnc="; // GBK "用户:p:w"
    // Credentials go out only with mode 1 and a user name; a password alone sends nothing. The
    // user is passed as GBK bytes, and the password may contain a colon because Basic credentials
    // are divided at the first one.
    const struct {
        const char *name;
        QByteArray user;
        int authMode;
        bool sent;
    } cases[] = {
        {"credentials sent", gbkText("用户"), 1, true},
        {"other mode: not sent", gbkText("用户"), 0, false},
        {"no user: not sent", {}, 1, false},
    };
    for (const auto &c : cases) {
        // Names under .invalid never resolve, so this body can only have come through the proxy.
        const QByteArray body = webFetch("http://service.invalid/ip.txt", {.proxyAddress = proxy.authority(),
                                                                           .proxyUser = c.user,
                                                                           .proxyPassword = "p:w",
                                                                           .proxyAuthMode = c.authMode});
        EXPECT_EQ(body, "via proxy") << c.name;
        ASSERT_FALSE(proxy.requests().isEmpty()) << c.name;
        const RecordedRequest request = proxy.requests().last();
        // A proxy is asked with the complete address in the request line, not just the path.
        EXPECT_EQ(request.requestLine(), "GET http://service.invalid/ip.txt HTTP/1.1") << c.name;
        EXPECT_EQ(request.headerLines().contains(credentials), c.sent) << c.name;
    }
}

TEST_F(WebFetch, LeavesTheCallersRequestObjectUsable)
{
    site.serveRedirect("/old", 302, "/new");
    site.serveFile("/new", "target");
    // The handle stays the caller's: webFetch may use it but not free it, as the second call and
    // the cleanup below depend on it.
    CURL *handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(webFetch(url("/old"), {.noRedirect = true, .requestObject = handle}), "moved");
    // Had noRedirect stuck to the handle, this call would return "moved" again.
    EXPECT_EQ(webFetch(url("/old"), {.requestObject = handle}), "target") << "no option of the last call stays";
    curl_easy_cleanup(handle);
}

} // namespace
