// Reply chunks from the service: cut at the first zero byte, split at "|" with the GBK rule, the
// version number read from a field; and the plain splits of the catalogue ("<br>", CR LF).
#include "FuzzSupport.h"

#include "connection/Message.h"
#include "support/Pieces.h"

#include <charconv>

namespace {
// Joining the pieces again gives the text back, less one trailing separator at most.
void requireJoinsBack(const QByteArray &text, const QByteArray &joined, qsizetype separatorSize, const char *rule)
{
    const qsizetype lost = text.size() - joined.size();
    require(text.startsWith(joined) && (lost == 0 || lost == separatorSize), rule);
}

// Where the digits are plain, the version number is the number they write.
void requireLeadingInteger(const QByteArray &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    int expected = 0;
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData() + start, end, expected);
    if (error == std::errc())
        require(leadingInteger(text) == expected, "leadingInteger reads the leading decimal number");
    else if (error == std::errc::invalid_argument && !(start < text.size() && text[start] == '+'))
        require(leadingInteger(text) == 0, "a field that does not start with a number reads as 0");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray chunk = bytesOf(data, size);
    const QByteArray text = upToFirstZero(chunk);
    require(!text.contains('\0') && chunk.startsWith(text), "the text ends before the first zero byte");

    const QList<QByteArray> fields = splitFields(text);
    const ReplyFields reply = ReplyFields::fromChunk(chunk);
    require(reply.count() == fields.size(), "a reply has the fields of its text");
    for (qsizetype n = 0; n <= fields.size() + 1; ++n)
        require(reply.field(n) == (n >= 1 && n <= fields.size() ? fields[n - 1] : QByteArray()),
                "fields are numbered from 1 and missing ones read as empty");
    require(text.isEmpty() == fields.isEmpty(), "only the empty text has no fields");
    requireJoinsBack(text, joinMessage(fields), 1, "the fields join back into the text");

    for (const QByteArray &separator : {QByteArrayLiteral("<br>"), QByteArrayLiteral("\r\n")}) {
        const QList<QByteArray> pieces = splitPieces(text, separator);
        requireJoinsBack(text, pieces.join(separator), separator.size(), "the pieces join back into the text");
    }

    for (const QByteArray &field : fields)
        requireLeadingInteger(field);
    return 0;
}
