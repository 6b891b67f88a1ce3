/*
 * Checks readJpegLayout(), which walks a JPEG's markers and tells whether the file is whole, where
 * it ends and how many scans it holds. Short byte rows try the marker rules one at a time, and
 * encoded pictures show the same on full files. Bytes behind the end marker are not counted in the
 * size.
 */
#include "support/JpegSamples.h"

#include "screenshot/JpegLayout.h"

#include <gtest/gtest.h>

namespace {

// A file that is not whole has size 0, but scans still counts the ones begun before the walk
// stopped.
struct LayoutCase {
    const char *name;
    QByteArray bytes;
    bool whole;
    qsizetype size;
    qsizetype scans;
};

void expectLayout(const LayoutCase &c)
{
    SCOPED_TRACE(c.name);
    const JpegLayout layout = readJpegLayout(c.bytes);
    EXPECT_EQ(layout.whole, c.whole);
    EXPECT_EQ(layout.size, c.size);
    EXPECT_EQ(layout.scans, c.scans);
}

TEST(JpegLayout, WalksSegmentsAndScansByTheirStructure)
{
    const auto hex = [](const char *text) { return QByteArray::fromHex(text); };
    // In the restart marker case, 2 bytes of start, 4 of scan header, 11 of data and 2 of end make
    // 19: FF 00 is data there, and FF D0 and FF D7 do not end the scan. A segment's length counts
    // its own two bytes, so 0006 covers four bytes of content and 0001 is refused.
    const LayoutCase cases[] = {
        {"start and end only", hex("FFD8 FFD9"), true, 4, 0},
        {"a segment holding FF D9 and FF DA", hex("FFD8 FFFE0006FFD9FFDA FFD9"), true, 12, 0},
        {"stuffed 0xFF and restart markers in scan data", hex("FFD8 FFDA0002 12FF00D9FFD034FFD7FF00 FFD9"), true, 19,
         1},
        {"scan data holding FF00 DA", hex("FFD8 FFDA0002 FF00DA FFDA0003AA 00 FFD9"), true, 17, 2},
        {"fill bytes before markers", hex("FFD8 FFFFFE0002 FFDA0002 00 FFFFFFD9"), true, 16, 1},
        {"restart and temporary markers between segments", hex("FFD8 FFD0 FF01 FFD9"), true, 8, 0},
        {"bytes behind the end", hex("FFD8 FFD9 0D0A FFD9"), true, 4, 0},

        {"empty", {}, false, 0, 0},
        {"start only", hex("FFD8"), false, 0, 0},
        {"no start", hex("FFD9"), false, 0, 0},
        {"end marker only inside a segment", hex("FFD8 FFFE0004FFD9"), false, 0, 0},
        {"segment longer than the bytes", hex("FFD8 FFFE0010 00 FFD9"), false, 0, 0},
        {"segment length below two", hex("FFD8 FFFE0001 FFD9"), false, 0, 0},
        {"segment length cut off", hex("FFD8 FFFE00"), false, 0, 0},
        {"scan data without an end", hex("FFD8 FFDA0002 1234"), false, 0, 1},
        {"scan data ending in 0xFF", hex("FFD8 FFDA0002 12FF"), false, 0, 1},
        {"garbage between segments", hex("FFD8 00 FFD9"), false, 0, 0},
        {"FF00 between segments", hex("FFD8 FF00 FFD9"), false, 0, 0},
        {"a second start", hex("FFD8 FFD8 FFD9"), false, 0, 0},
        {"fill bytes up to the end", hex("FFD8 FFFF"), false, 0, 0},
    };
    for (const LayoutCase &c : cases)
        expectLayout(c);
}

TEST(JpegLayout, ReadsEncodedFiles)
{
    const QByteArray baseline = jpegOf({64, 48}, Qt::darkCyan);
    const QByteArray progressive = progressiveGreyJpeg({64, 48});
    const QByteArray repeated = withLastScanRepeated(progressive, 100);
    // The progressive encoding has 6 scans, so 100 repeats of the last make 106.
    const LayoutCase cases[] = {
        {"baseline", baseline, true, baseline.size(), 1},
        {"progressive", progressive, true, progressive.size(), 6},
        {"last scan repeated", repeated, true, repeated.size(), 106},
        {"followed by CR LF", baseline + "\r\n", true, baseline.size(), 1},
        {"followed by padding", baseline + QByteArray(1000, '\0'), true, baseline.size(), 1},
    };
    for (const LayoutCase &c : cases)
        expectLayout(c);
}

TEST(JpegLayout, NoPartOfAFileIsWhole)
{
    const QByteArray progressive = progressiveGreyJpeg({64, 48});
    // The longest part tried is one byte short of the file, with the end marker cut in half.
    for (qsizetype size = 0; size < progressive.size(); ++size)
        ASSERT_FALSE(readJpegLayout(progressive.first(size)).whole) << size;
}

} // namespace
