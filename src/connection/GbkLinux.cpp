#include "connection/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt's converter for the name "GBK" (ICU's Windows 936 mapping).
struct GbkCodec::Converters {
    QStringEncoder encoder{"GBK", QStringConverter::Flag::Stateless};
    QStringDecoder decoder{"GBK", QStringConverter::Flag::Stateless};
};

GbkCodec::GbkCodec()
    : converters_(std::make_unique<Converters>())
{
}

GbkCodec::~GbkCodec() = default;

bool GbkCodec::isValid() const
{
    return converters_->encoder.isValid() && converters_->decoder.isValid();
}

QByteArray GbkCodec::encode(QStringView text)
{
    return converters_->encoder.encode(text);
}

QString GbkCodec::decode(QByteArrayView bytes)
{
    // The converter drops a lead byte (0x81 to 0xFE) that ends the input. Followed by a byte that
    // continues no character it becomes U+FFFD, as inside a text; that byte's U+0000 is cut off.
    if (bytes.isEmpty() || static_cast<uchar>(bytes.back()) < 0x81)
        return converters_->decoder.decode(bytes);
    QByteArray closed(bytes.data(), bytes.size());
    closed.append('\0');
    QString text = converters_->decoder.decode(closed);
    text.chop(1);
    return text;
}
