// The GBK codec both ways: bytes from the wire and the web site decoded to text, and text typed
// by the user (any UTF-16, lone surrogates included) encoded to bytes. The input's first byte
// chooses the direction.
#include "FuzzSupport.h"

#include "connection/Gbk.h"

#include <algorithm>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The characters the bytes hold: a lead byte 81 to FE starts a two-byte character when a byte
// follows it; every other byte, and a lead byte at the end, stands alone.
qsizetype characterCount(QByteArrayView bytes)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++count) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        i += byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size() ? 2 : 1;
    }
    return count;
}

bool hasSurrogates(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

void decodeBytes(GbkCodec &codec, const QByteArray &bytes)
{
    const QString text = codec.decode(bytes);
    require(text.size() <= bytes.size(), "every character comes from at least one byte");
    require(text.size() >= characterCount(bytes), "every byte is read, a lone lead byte at the end too");
    const QByteArray again = codec.encode(text);
    if (isAscii(bytes))
        require(again == bytes && text == QLatin1String(bytes), "ASCII passes through unchanged");
    require(fromGbk(bytes) == text, "the single conversion decodes the same");
}

void encodeText(GbkCodec &codec, const QString &text)
{
    const QByteArray bytes = codec.encode(text);
    require(bytes.size() <= 2 * text.size(), "a character becomes one or two bytes");
    const QString back = codec.decode(bytes);
    // Unmappable characters come back as "?"; the converter drops default-ignorable ones
    // (variation selectors and the like).
    if (!hasSurrogates(text))
        require(back.size() <= text.size(), "every character comes back as one character at most");
    require(toGbk(text) == bytes, "the single conversion encodes the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    GbkCodec codec;
    require(codec.isValid(), "the GBK codec is available");
    const QByteArray rest = bytesOf(data + 1, size - 1);
    if (data[0] & 1)
        decodeBytes(codec, rest);
    else
        encodeText(codec, QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2));
    return 0;
}
