/*
 * Turns header and cookie texts into the forms a request needs, and back. On the way out,
 * completeRequestHeaders fills in defaults and sendableHeaderLines splits the result, dropping
 * lines that cannot be sent. On the way back, normaliseSetCookie has to run before collectCookies,
 * which finds only the canonical spelling; mergeCookies then joins its result with the cookies
 * already held. The functions keep no state between calls.
 */
#include "connection/WebFetchText.h"

namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");
const QByteArray cookieSeparator = QByteArrayLiteral("; ");

// The pieces between CR LF pairs, empty ones included.
QList<QByteArray> splitAtCrlf(const QByteArray &text)
{
    QList<QByteArray> pieces;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, start)) {
        pieces.append(text.mid(start, end - start));
        start = end + crlf.size();
    }
    // The rest after the last CR LF is a piece too: "a" CR LF gives "a" and an empty piece, and a
    // text without CR LF comes back whole.
    pieces.append(text.mid(start));
    return pieces;
}

QByteArray trimSpaces(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.mid(begin, end - begin);
}

// Items of a cookie text split at ";"; the empty text has none, and empty items are no cookies.
QList<QByteArray> cookieItems(const QByteArray &cookies)
{
    QList<QByteArray> items = cookies.split(';');
    items.removeAll(QByteArray());
    return items;
}

// An item without "=" is its own name, so a bare flag can still match another item in
// mergeCookies.
QByteArray cookieName(const QByteArray &item)
{
    const qsizetype equals = item.indexOf('=');
    return trimSpaces(equals < 0 ? item : item.left(equals));
}

// Attributes behind the first ";" are cut off: "Set-Cookie: a=1; Path=/" gives "a=1". A line
// without ";" only loses the marker.
QByteArray cookieOfLine(const QByteArray &line)
{
    static const QByteArray marker = QByteArrayLiteral("Set-Cookie:");
    if (!line.contains(';'))
        return trimSpaces(QByteArray(line).replace(marker, QByteArray()));
    const qsizetype start = line.indexOf(marker);
    if (start < 0)
        return {};
    const qsizetype valueStart = start + marker.size();
    const qsizetype end = line.indexOf(';', valueStart);
    return trimSpaces(line.mid(valueStart, end < 0 ? -1 : end - valueStart));
}

} // namespace

QByteArray completeRequestHeaders(const QByteArray &extraHeaders, const QByteArray &url)
{
    QByteArray headers = extraHeaders;
    // An empty text gets its first line without a leading CR LF, so it does not begin with an
    // empty line.
    if (headers.isEmpty())
        headers = QByteArrayLiteral("Accept: */*");
    else if (!headers.contains("Accept:"))
        headers += crlf + QByteArrayLiteral("Accept: */*");
    if (!headers.contains("Referer:"))
        headers += crlf + QByteArrayLiteral("Referer: ") + url;
    if (!headers.contains("Accept-Language:"))
        headers += crlf + QByteArrayLiteral("Accept-Language: zh-cn");
    if (!headers.contains("User-Agent:"))
        headers += crlf + QByteArrayLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    if (!headers.contains("Content-Type:"))
        headers += crlf + QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded");
    return headers;
}

QList<HeaderLine> splitHeaderLines(const QByteArray &headers)
{
    QList<QByteArray> lines = splitAtCrlf(headers);
    // An empty text is a single empty line and stays, giving one HeaderLine with empty name and
    // value.
    if (lines.size() > 1)
        lines.removeAll(QByteArray());
    QList<HeaderLine> result;
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            result.append(HeaderLine{});
        else
            result.append({trimSpaces(line.left(colon)), trimSpaces(line.mid(colon + 1))});
    }
    return result;
}

bool holdsLineBreak(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n');
}

QList<HeaderLine> sendableHeaderLines(const QByteArray &headers)
{
    QList<HeaderLine> lines = splitHeaderLines(headers);
    // Splitting happens at CR LF pairs only, so a lone CR or LF is still inside its line here.
    // Lines without a colon arrive with an empty name and go as well.
    lines.removeIf([](const HeaderLine &line) {
        return line.name.isEmpty() || holdsLineBreak(line.name) || holdsLineBreak(line.value);
    });
    return lines;
}

QByteArray normaliseSetCookie(const QByteArray &headerBlock)
{
    static const QByteArray canonical = QByteArrayLiteral("Set-Cookie");
    const QByteArray lower = headerBlock.toLower(); // ASCII case folding keeps every offset
    QByteArray result = headerBlock;
    // Positions found in the lower-case copy stay valid in result because each replacement has the
    // length of what it replaces.
    for (qsizetype at = lower.indexOf("set-cookie"); at >= 0; at = lower.indexOf("set-cookie", at + canonical.size()))
        result.replace(at, canonical.size(), canonical);
    return result;
}

QByteArray collectCookies(const QByteArray &headerBlock)
{
    QByteArray cookies;
    for (const QByteArray &line : splitAtCrlf(headerBlock)) {
        if (line.contains("Set-Cookie"))
            cookies += cookieOfLine(line) + cookieSeparator;
    }
    cookies.chop(cookieSeparator.size());
    return cookies;
}

QByteArray mergeCookies(const QByteArray &given, const QByteArray &returned)
{
    QList<QByteArray> merged = cookieItems(QByteArray(returned).replace(' ', QByteArray()));
    QList<QByteArray> names;
    for (const QByteArray &item : merged)
        names.append(cookieName(item));
    // A returned cookie wins over a given one of the same name; among given ones of one name, the
    // first stays.
    for (const QByteArray &item : cookieItems(QByteArray(given).replace(' ', QByteArray()))) {
        const QByteArray name = cookieName(item);
        if (!names.contains(name)) {
            merged.append(item);
            names.append(name);
        }
    }

    // Deleted items drop out only now, since their names first had to block the given cookies:
    // given "a=1; b=3; c=4" and returned "a=2; b=deleted" make "a=2; c=4".
    QList<QByteArray> kept;
    for (const QByteArray &item : merged) {
        if (!item.endsWith("=deleted") && !kept.contains(item))
            kept.append(item);
    }
    return kept.join(cookieSeparator);
}
