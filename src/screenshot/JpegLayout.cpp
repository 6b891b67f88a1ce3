/*
 * Checks the structure of a JPEG without decoding a pixel. readJpegLayout goes from marker to
 * marker by the segments' own lengths; after a scan header it lets endOfEntropyData find the
 * marker at which the walk resumes. Every early return leaves whole false and size 0, although
 * scans may already have been counted.
 */
#include "screenshot/JpegLayout.h"

namespace {
constexpr unsigned char markerByte = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;
constexpr unsigned char temporary = 0x01;

bool isRestart(unsigned char code)
{
    return code >= 0xD0 && code <= 0xD7;
}

unsigned char byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// The position of the marker that ends the entropy-coded data starting at `at`; -1 when the bytes
// end first.
qsizetype endOfEntropyData(QByteArrayView bytes, qsizetype at)
{
    // Two bytes are needed at each step, because 0xFF is only told apart as data or marker by the
    // byte after it.
    while (at + 1 < bytes.size()) {
        if (byteAt(bytes, at) != markerByte) {
            ++at;
            continue;
        }
        const unsigned char next = byteAt(bytes, at + 1);
        // FF 00 and FF D0 are passed over, while FF D9 returns the position of its FF. A second FF
        // also ends the scan; the caller then skips the run.
        if (next == 0x00 || isRestart(next))
            at += 2;
        else
            return at;
    }
    return -1;
}
} // namespace

JpegLayout readJpegLayout(QByteArrayView bytes)
{
    JpegLayout layout;
    if (bytes.size() < 2 || byteAt(bytes, 0) != markerByte || byteAt(bytes, 1) != startOfImage)
        return layout;
    qsizetype at = 2;
    for (;;) {
        // A marker: one or more 0xFF bytes, then its code.
        if (at >= bytes.size() || byteAt(bytes, at) != markerByte)
            return layout;
        while (at < bytes.size() && byteAt(bytes, at) == markerByte)
            ++at;
        if (at >= bytes.size())
            return layout;
        const unsigned char code = byteAt(bytes, at++);
        if (code == endOfImage) {
            layout.whole = true;
            layout.size = at;
            return layout;
        }
        if (isRestart(code) || code == temporary)
            continue; // stand-alone markers without a length
        if (code == 0x00 || code == startOfImage || at + 2 > bytes.size())
            return layout;
        const qsizetype length = byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
        // The length includes its own two bytes, so less than 2 is malformed. With the field at 4,
        // a length of 16 leads to the next marker at 20. Comparing with the bytes left keeps the
        // position inside the data.
        if (length < 2 || length > bytes.size() - at)
            return layout;
        at += length;
        if (code == startOfScan) {
            ++layout.scans;
            at = endOfEntropyData(bytes, at);
            if (at < 0)
                return layout;
        }
    }
}
