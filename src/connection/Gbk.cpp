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
    return decoder_.decode(bytes);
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
