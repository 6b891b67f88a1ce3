#pragma once

#include <QByteArray>
#include <QList>

// The text rules of webFetch: request header completion, header lines, and cookies.

struct HeaderLine {
    QByteArray name;
    QByteArray value;
    bool operator==(const HeaderLine &) const = default;
};

// extraHeaders completed with the default headers it lacks (Accept, Referer = url,
// Accept-Language, User-Agent, Content-Type), each appended behind CR LF in that order.
QByteArray completeRequestHeaders(const QByteArray &extraHeaders, const QByteArray &url);

// The header lines of a header text, in order: one line when it holds no CR LF, else every
// non-empty CR LF separated line. Name and value are split at the first ":" and trimmed of
// spaces; a line without ":" gives an empty name and value.
QList<HeaderLine> splitHeaderLines(const QByteArray &headers);

// Whether a header text holds a CR or an LF. Inside a header line either would end the line
// early and begin a header of its own, so such a text is never sent.
bool holdsLineBreak(const QByteArray &text);

// The lines of splitHeaderLines that can be sent: those with a name and without a line break.
QList<HeaderLine> sendableHeaderLines(const QByteArray &headers);

// The header block with every "Set-Cookie", in any letter case, written "Set-Cookie".
QByteArray normaliseSetCookie(const QByteArray &headerBlock);

// The name=value items of the block's Set-Cookie lines, in order, joined by "; ".
QByteArray collectCookies(const QByteArray &headerBlock);

// Returned cookies first, then the given ones the response did not set; items set to
// "deleted" and exact duplicates drop out. Spaces are removed.
QByteArray mergeCookies(const QByteArray &given, const QByteArray &returned);
