/*
 * Checks decoding a screenshot, both directly and through a ScreenshotDecoder with its own thread.
 * decodeScreenshot() gives a null image for what it refuses, and takes a function that it asks
 * while reading whether to stop. The decoder hands out futures: a decode that ran to its end has
 * one result, null for a bad picture, while one stopped by a newer decode or by the destructor is
 * cancelled and has none.
 */
#include "support/JpegSamples.h"

#include "screenshot/ScreenshotDecoder.h"
#include "screenshot/ScreenshotImage.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

struct PictureCase {
    const char *name;
    QByteArray bytes;
};

TEST(Screenshot, DecodesAWholePictureAndIgnoresWhatFollowsIt)
{
    const QByteArray good = jpegOf({40, 30}, Qt::red);
    const QByteArray progressive = progressiveGreyJpeg({40, 30});
    // The encoder's 6 scans and 26 more make 32, the most that is accepted; the refused pictures
    // include one with 33.
    const PictureCase cases[] = {
        {"alone", good},
        {"followed by CR LF", good + "\r\n"},
        {"followed by a newline", good + "\n"},
        {"followed by zero padding", good + QByteArray(4096, '\0')},
        {"followed by text holding an end marker", good + "<html>\xFF\xD9</html>"},
        {"progressive", progressive},
        {"progressive with 32 scans", withLastScanRepeated(progressive, 26)},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeScreenshot(c.bytes).size(), QSize(40, 30));
    }
}

TEST(Screenshot, RefusesWhatIsNotAWholeReasonableJpeg)
{
    const QByteArray good = jpegOf({40, 30}, Qt::red);
    // A comment segment right behind the start marker whose text holds an end marker.
    const QByteArray commented = good.left(2) + QByteArray::fromHex("FFFE0006FFD90D0A") + good.mid(2);
    const PictureCase cases[] = {
        {"empty", {}},
        {"cut short", good.left(good.size() - 10)},
        {"cut short with an end marker in a comment", commented.left(commented.size() - 10)},
        {"cut short, then a newline", good.left(good.size() - 10) + "\r\n"},
        {"a PNG",
         [] {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
             return png;
         }()},
        {"wider than 8192", withDeclaredSize(good, 9000, 30)},
        {"within the sides but above the memory limit", withDeclaredSize(good, 8000, 8000)},
        {"one row above the memory limit", withDeclaredSize(good, 4096, 4097)},
        {"33 scans", withLastScanRepeated(progressiveGreyJpeg({40, 30}), 27)},
    };
    // The comment segment alone does not stop a decode, so the cut copy above is refused for its
    // missing end.
    EXPECT_EQ(decodeScreenshot(commented).size(), QSize(40, 30));
    // 4096 x 4096 is 16777216 pixels and still allowed; one row more is refused, though both sides
    // are far below 8192.
    EXPECT_EQ(decodeScreenshot(withDeclaredSize(good, 4096, 4096)).size(), QSize(4096, 4096));
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodeScreenshot(c.bytes).isNull());
    }
}

TEST(Screenshot, ADecodeStopsReadingOnceAsked)
{
    const QByteArray slow = slowJpeg();
    int asked = 0;
    // Counts the questions without ever stopping. More than 20 of them make a tenth at least 2, so
    // the stop comes after the first question: with 21 asked, stopAt is 2 and the second run may
    // ask 3 at most.
    ASSERT_EQ(decodeScreenshot(slow, [&] { return ++asked, false; }).size(), QSize(2048, 2048));
    const int askedInAWholeDecode = asked;
    ASSERT_GT(askedInAWholeDecode, 20);

    // Asked to stop a tenth of the way in, the decoder takes the picture for ended: one more
    // read finds nothing, and the decode is over.
    asked = 0;
    const int stopAt = askedInAWholeDecode / 10;
    EXPECT_TRUE(decodeScreenshot(slow, [&] { return ++asked >= stopAt; }).isNull());
    EXPECT_GE(asked, stopAt);
    EXPECT_LE(asked, stopAt + 1);
}

TEST(Screenshot, DecoderStopsTheDecodeStillRunningForANewOneAndWhenDestroyed)
{
    const QByteArray small = jpegOf({40, 30}, Qt::red);
    // Lives outside the block so that it can be looked at after the decoder is destroyed.
    QFuture<QImage> last;
    {
        ScreenshotDecoder decoder;
        QFuture<QImage> alone = decoder.decode(small);
        alone.waitForFinished();
        EXPECT_EQ(alone.result().size(), QSize(40, 30));
        QFuture<QImage> garbage = decoder.decode(QByteArray("not a picture"));
        garbage.waitForFinished();
        EXPECT_TRUE(garbage.result().isNull());

        // The slow picture has to be still decoding when the next call comes, or it would finish
        // with a result instead of being cancelled.
        const QFuture<QImage> replaced = decoder.decode(slowJpeg());
        EXPECT_TRUE(decoder.busy());
        QFuture<QImage> next = decoder.decode(small);
        next.waitForFinished();
        EXPECT_EQ(next.result().size(), QSize(40, 30));
        EXPECT_TRUE(replaced.isFinished());
        EXPECT_TRUE(replaced.isCanceled());
        EXPECT_EQ(replaced.resultCount(), 0);
        EXPECT_FALSE(decoder.busy());

        last = decoder.decode(slowJpeg());
    }
    EXPECT_TRUE(last.isFinished());
    EXPECT_TRUE(last.isCanceled());
    EXPECT_EQ(last.resultCount(), 0);
}

} // namespace
