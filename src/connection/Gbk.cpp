#include "connection/Gbk.h"

GbkCodec::GbkCodec()
    : encoder_("GBK", QStringConverter::Flag::Stateless)
    , decoder_("GBK", QStringConverter::Flag::Stateless)
{
}

bool GbkCodec::isValid() const
{
    return encoder_.isValid() && decoder_.isValid();
}

QByteArray GbkCodec::encode(QStringView text)
{
    return encoder_.encode(text);
}

QString GbkCodec::decode(QByteArrayView bytes)
{
    // The converter drops a lead byte (0x81 to 0xFE) that ends the input. Followed by a byte that
    // continues no character it becomes U+FFFD, as inside a text; that byte's U+0000 is cut off.
    if (bytes.isEmpty() || static_cast<uchar>(bytes.back()) < 0x81)
        return decoder_.decode(bytes);
    QByteArray closed(bytes.data(), bytes.size());
    closed.append('\0');
    QString text = decoder_.decode(closed);
    text.chop(1);
    return text;
}

QByteArray toGbk(QStringView text)
{
    return GbkCodec().encode(text);
}

QString fromGbk(QByteArrayView bytes)
{
    return GbkCodec().decode(bytes);
}

QByteArray gbkText(const char *utf8)
{
    return toGbk(QString::fromUtf8(utf8));
}

bool gbkAvailable()
{
    return GbkCodec().isValid();
}

QByteArray upToFirstZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}
