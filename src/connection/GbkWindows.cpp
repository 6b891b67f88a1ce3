#include "connection/Gbk.h"

#include <windows.h>

namespace {

constexpr UINT gbkCodePage = 936;
const QChar replacement(0xFFFD);
// The code page's two single bytes above ASCII, as Windows' own table maps them (Wine's table
// lacks 0xFF).
const QChar euroSign(0x20AC);
const QChar byteFF(0xF8F5);

bool isLeadByte(uchar byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool isTrailByte(uchar byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// Appends the one character of the two bytes; false when the code page has none.
bool appendCharacter(QString &text, QByteArrayView bytes)
{
    wchar_t converted[2] = {};
    const int count = MultiByteToWideChar(gbkCodePage, MB_ERR_INVALID_CHARS, bytes.data(), 2, converted, 2);
    if (count <= 0)
        return false;
    text.append(QStringView(reinterpret_cast<const char16_t *>(converted), count));
    return true;
}

} // namespace

// The system's conversion is stateless: nothing to keep.
struct GbkCodec::Converters {};

GbkCodec::GbkCodec()
    : converters_(std::make_unique<Converters>())
{
}

GbkCodec::~GbkCodec() = default;

bool GbkCodec::isValid() const
{
    return IsValidCodePage(gbkCodePage);
}

QByteArray GbkCodec::encode(QStringView text)
{
    // One "?" per character outside the code page, a character beyond U+FFFF or a lone surrogate
    // included; no "best fit" look-alikes.
    std::wstring units;
    units.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        units.push_back(unit.isSurrogate() ? L'?' : wchar_t(unit.unicode()));
    }
    if (units.empty())
        return {};
    const int length = int(units.size());
    const int size = WideCharToMultiByte(gbkCodePage, WC_NO_BEST_FIT_CHARS, units.data(), length, nullptr, 0, "?",
                                         nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(gbkCodePage, WC_NO_BEST_FIT_CHARS, units.data(), length, bytes.data(), size, "?", nullptr);
    return bytes;
}

QString GbkCodec::decode(QByteArrayView bytes)
{
    // Character by character, so that a lead byte without a second byte that continues it becomes
    // U+FFFD and the next byte is read afresh, whatever the system does with broken sequences.
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<uchar>(bytes[i]);
        if (byte < 0x80) {
            text.append(QLatin1Char(char(byte)));
            ++i;
        } else if (!isLeadByte(byte)) {
            text.append(byte == 0x80 ? euroSign : byteFF);
            ++i;
        } else if (i + 1 < bytes.size() && isTrailByte(static_cast<uchar>(bytes[i + 1]))) {
            if (!appendCharacter(text, bytes.sliced(i, 2)))
                text.append(replacement);
            i += 2;
        } else {
            text.append(replacement);
            ++i;
        }
    }
    return text;
}
