#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

// The one GBK (code page 936) codec of the program. Unmappable characters become "?"; a lead byte
// without its second byte decodes as U+FFFD, at the end of a text as inside it.
class GbkCodec {
public:
    GbkCodec();
    bool isValid() const;
    QByteArray encode(QStringView text);
    QString decode(QByteArrayView bytes);

private:
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

// Convenience forms for single conversions.
QByteArray toGbk(QStringView text);
QString fromGbk(QByteArrayView bytes);
bool gbkAvailable();
// The GBK bytes of a UTF-8 literal of the program (verbs, status texts).
QByteArray gbkText(const char *utf8);

// The bytes up to the first zero byte (all of them when there is none).
QByteArray upToFirstZero(const QByteArray &bytes);
