/*
 * Builds and takes apart the service's messages, GBK bytes with "|" between the fields. The
 * splitting itself works on views; splitFields copies the pieces, which ReplyFields needs because
 * the text it splits is a temporary.
 */
#include "connection/Message.h"

#include "connection/Gbk.h"

#include <algorithm>

QByteArray joinMessage(const QList<QByteArray> &fields)
{
    QByteArray message;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Empty fields keep their separator: "a", "" and "b" give "a||b".
        if (i > 0)
            message += '|';
        message += fields[i];
    }
    return message;
}

namespace {
QList<QByteArray> copies(const QList<QByteArrayView> &views)
{
    QList<QByteArray> bytes;
    bytes.reserve(views.size());
    for (const QByteArrayView view : views)
        bytes.append(view.toByteArray());
    return bytes;
}
} // namespace

QList<QByteArrayView> splitFieldViews(QByteArrayView text, qsizetype maxFields)
{
    QList<QByteArrayView> fields;
    if (text.isEmpty())
        return fields;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The second byte of a GBK character can be 0x7C, the same as "|", so both are skipped: 81
        // 7C 7C 41 splits into 81 7C and 41. A lead byte at the very end takes i past the size,
        // which just ends the loop.
        if (byte >= 0x80) {
            i += 2;
        } else if (byte == '|') {
            fields.append(text.sliced(start, i - start));
            // The rest is dropped, not joined to the last field: "a|b|c" with a maxFields of 2
            // gives "a" and "b". The default of -1 equals no size.
            if (fields.size() == maxFields)
                return fields;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        fields.append(text.sliced(start));
    return fields;
}

QList<QByteArray> splitFields(QByteArrayView text)
{
    return copies(splitFieldViews(text));
}

void forEachPiece(QByteArrayView text, QByteArrayView separator, const std::function<bool(QByteArrayView)> &visit)
{
    if (text.isEmpty())
        return;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        if (!visit(text.sliced(start, at - start)))
            return;
        // For "a<br>b" the separator is at 1, so the next piece starts at 5.
        start = at + separator.size();
    }
    if (start < text.size())
        visit(text.sliced(start));
}

QByteArray upToFirstZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

int leadingInteger(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // The cap is one above the largest int, so that -2147483648 still comes out exactly, while the
    // same digits without a sign are clamped to 2147483647 at the end. It also keeps the
    // multiplication in range however many digits follow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Saturates: any such number differs from the program's version.
        value = std::min((value * 10) + (text[i] - '0'), 2147483648LL);
    }
    if (negative)
        value = -value;
    return static_cast<int>(qBound<long long>(-2147483647LL - 1, value, 2147483647LL));
}

ReplyFields ReplyFields::fromChunk(const QByteArray &chunk)
{
    // Cutting comes first, so that nothing after the zero byte becomes a field.
    return ReplyFields(splitFields(upToFirstZero(chunk)));
}

ReplyFields::ReplyFields(QList<QByteArray> fields)
    : fields_(std::move(fields))
{
}

QByteArray ReplyFields::field(qsizetype number) const
{
    return number >= 1 && number <= fields_.size() ? fields_[number - 1] : QByteArray();
}
