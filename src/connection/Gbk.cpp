/*
 * Holds the platform-independent part of the GBK codec: copying, and conversions that each use a
 * temporary codec.
 */
#include "connection/Gbk.h"

GbkCodec::GbkCodec(const GbkCodec &)
    : GbkCodec()
{
}

GbkCodec &GbkCodec::operator=(const GbkCodec &)
{
    // Each codec keeps its own converters, so there is nothing to take over.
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
