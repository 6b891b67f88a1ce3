#include "connection/Gbk.h"

GbkCodec::GbkCodec(const GbkCodec &) : GbkCodec() {}

GbkCodec &GbkCodec::operator=(const GbkCodec &)
{
    return *this;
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
