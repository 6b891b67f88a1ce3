/*
 * Checks the text handling around a web fetch: completing and splitting request headers, choosing
 * the lines that may be sent, and turning response headers into a cookie string. Results are
 * compared byte for byte, mostly in tables of named cases. The cookie functions fit together as
 * stages: Set-Cookie is brought to one spelling, its values are collected, and these are merged
 * with the cookies given.
 */
#include "connection/WebFetchText.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

const QByteArray url = QByteArrayLiteral("https://127.0.0.1:19443/ip.txt");
const QByteArray accept = QByteArrayLiteral("Accept: */*");
// Must stay below url, because constants in one file are initialised in the order of their
// definitions.
const QByteArray referer = QByteArrayLiteral("Referer: ") + url;
const QByteArray language = QByteArrayLiteral("Accept-Language: zh-cn");
const QByteArray agent = QByteArrayLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
const QByteArray contentType = QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded");

QByteArray lines(const QList<QByteArray> &parts)
{
    return QByteArrayList(parts).join("\r\n");
}

// The search for a name is not confined to line starts: the X-Note line has "Referer:" in its
// value, so no Referer is added. Given text stays in front in its own order.
TEST(RequestHeaderCompletion, AppendsTheMissingDefaultsInOrder)
{
    const struct {
        const char *name;
        QByteArray given;
        QByteArray completed;
    } cases[] = {
        {"empty gives the five defaults", "", lines({accept, referer, language, agent, contentType})},
        {"a single User-Agent line stays first", "User-Agent: Mine/1.0",
         lines({"User-Agent: Mine/1.0", accept, referer, language, contentType})},
        {"all named: unchanged", lines({contentType, agent, language, "Referer: x", accept}),
         lines({contentType, agent, language, "Referer: x", accept})},
        {"names are searched case-sensitively", "accept: text/html",
         lines({"accept: text/html", accept, referer, language, agent, contentType})},
        {"a name anywhere in the text counts", "X-Note: Referer: elsewhere",
         lines({"X-Note: Referer: elsewhere", accept, language, agent, contentType})},
        {"Accept-Language alone does not count as Accept", language,
         lines({language, accept, referer, agent, contentType})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(completeRequestHeaders(c.given, url), c.completed) << c.name;
}

// A line without a colon still yields an entry, with both halves empty, whereas an empty line
// yields none.
TEST(RequestHeaderLines, SplitAtCrLfAndFirstColon)
{
    const struct {
        const char *name;
        QByteArray text;
        QList<HeaderLine> lines;
    } cases[] = {
        {"one line without CR LF", "  Accept :  */*  ", {{"Accept", "*/*"}}},
        {"value keeps later colons", "Referer: https://h:1/a", {{"Referer", "https://h:1/a"}}},
        {"empty lines are skipped", "A: 1\r\n\r\nB: 2\r\n", {{"A", "1"}, {"B", "2"}}},
        {"a line without a colon is empty", "A: 1\r\nnonsense", {{"A", "1"}, {"", ""}}},
        {"a lone LF does not split", "A: 1\nB: 2", {{"A", "1\nB: 2"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitHeaderLines(c.text), c.lines) << c.name;
}

// The check for a stray line break has to come before trimming. In the CR CR LF case the first
// piece is "A: 1" with a CR at its end; trimmed first, it would pass, but only B is expected.
TEST(RequestHeaderLines, OnlyNamedLinesWithoutALineBreakAreSent)
{
    const struct {
        const char *name;
        QByteArray text;
        QList<HeaderLine> sent;
    } cases[] = {
        {"CR LF separated lines", "A: 1\r\nB: 2", {{"A", "1"}, {"B", "2"}}},
        {"a lone LF in a value", "A: 1\r\nX: a\nInjected: 1\r\nB: 2", {{"A", "1"}, {"B", "2"}}},
        {"a lone CR in a value", "X: a\rInjected: 1\r\nB: 2", {{"B", "2"}}},
        {"a lone LF ends the text", "A: 1\r\nB: 2\n", {{"A", "1"}}},
        {"a line break in a name", "A\nB: 2\r\nC: 3", {{"C", "3"}}},
        {"CR CR LF", "A: 1\r\r\nB: 2", {{"B", "2"}}},
        {"a single line with a lone LF", "X: a\nInjected: 1", {}},
        {"a line without a colon", "A: 1\r\nnonsense", {{"A", "1"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sendableHeaderLines(c.text), c.sent) << c.name;
}

// The replacement covers values and parts of longer names too. collectCookies looks for the exact
// spelling, so a lower-case header gives a cookie only after this step.
TEST(ResponseHeaders, SetCookieIsRewrittenInAnyCase)
{
    EXPECT_EQ(normaliseSetCookie("set-cookie: a=1\r\nSET-COOKIE: b=2\r\nX-SeT-CoOkIe-Note: set-cookie\r\n"),
              "Set-Cookie: a=1\r\nSet-Cookie: b=2\r\nX-Set-Cookie-Note: Set-Cookie\r\n");
}

// A line containing Set-Cookie without its colon still takes a place, as an empty item, hence ";
// b=2". mergeCookies leaves empty items out.
TEST(CookieCollection, TakesNameValueItemsInHeaderOrder)
{
    const struct {
        const char *name;
        QByteArray block;
        QByteArray cookies;
    } cases[] = {
        {"attributes dropped, plain line kept", "Set-Cookie: a=1; Path=/; HttpOnly\r\nServer: x\r\nSet-Cookie: b=2\r\n",
         "a=1; b=2"},
        {"no Set-Cookie line", "Server: x\r\nContent-Length: 3\r\n", ""},
        {"the name is case-sensitive here", "set-cookie: a=1\r\n", ""},
        {"a line naming Set-Cookie without its colon", "X-Set-Cookie-Note; y\r\nSet-Cookie: b=2\r\n", "; b=2"},
        {"last line without CR LF", "Set-Cookie:  c=3  ", "c=3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(collectCookies(c.block), c.cookies) << c.name;
}

// A deleted item still counts as returned: "c=deleted" vanishes and also keeps the given "c=3"
// out, leaving "b=2; a=0". Returned items lose exact repeats only, while a given name is taken
// once, with its first value.
TEST(CookieMerge, ReturnedFirstThenTheRestOfTheGiven)
{
    const struct {
        const char *name;
        QByteArray given;
        QByteArray returned;
        QByteArray merged;
    } cases[] = {
        {"returned values win, given extras follow", "a=0; c=3", "a=1; b=2", "a=1; b=2; c=3"},
        {"deleted items drop out", "a=0; c=3", "c=deleted; b=2", "b=2; a=0"},
        {"exact duplicates are removed", "", "a=1; a=1; b=2", "a=1; b=2"},
        {"same name, other value: both kept", "", "a=1; a=2", "a=1; a=2"},
        {"spaces are removed", " x = 1 ; y=2", "", "x=1; y=2"},
        {"an item without = is named by itself", "flag; a=0", "flag=1", "flag=1; a=0"},
        {"a given name appears once", "c=1; c=2", "", "c=1"},
        {"both empty", "", "", ""},
        {"empty items are no cookies", "a=0;;", "b=1;", "b=1; a=0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mergeCookies(c.given, c.returned), c.merged) << c.name;
}

} // namespace
