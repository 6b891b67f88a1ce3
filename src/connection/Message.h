#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

// Joins a request: the verb, then each further field after one "|". No bytes before or after.
QByteArray joinMessage(const QList<QByteArray> &fields);

// Splits a text at "|". A byte of 0x80 or above starts a two-byte GBK character whose second
// byte is never a separator. An empty text has no fields; a trailing empty field is dropped.
QList<QByteArray> splitFields(QByteArrayView text);

// The same splits as views into the text, valid as long as the text is (no copies). With a
// maxFields of 0 or more, the fields after the first maxFields are not split off.
QList<QByteArrayView> splitFieldViews(QByteArrayView text, qsizetype maxFields = -1);

// Hands the pieces of a text split at every occurrence of a plain separator ("<br>", CR LF) to
// visit one by one, in order, until it returns false. The same edge rules as splitFields: the
// piece before the first separator always counts, a trailing empty piece does not.
void forEachPiece(QByteArrayView text, QByteArrayView separator, const std::function<bool(QByteArrayView)> &visit);

// The bytes up to the first zero byte (all of them when there is none): a text as the service and
// its web site end it.
QByteArray upToFirstZero(const QByteArray &bytes);

// The leading decimal integer after any leading spaces; 0 when the text does not start with one.
int leadingInteger(QByteArrayView text);

// The fields of one reply, numbered from 1 (field 1 is the verb). A missing field reads as empty.
class ReplyFields {
public:
    // Cuts the chunk at its first zero byte and splits it into fields.
    static ReplyFields fromChunk(const QByteArray &chunk);
    explicit ReplyFields(QList<QByteArray> fields = {});

    qsizetype count() const { return fields_.size(); }
    QByteArray verb() const { return field(1); }
    QByteArray field(qsizetype number) const;

private:
    QList<QByteArray> fields_;
};
