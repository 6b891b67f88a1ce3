#include "screenshot/ScreenshotDecoder.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

// A program's first screenshot, decoded before anything else in the program has read a JPEG: a
// process of its own, so that no other test loads the JPEG reader first.
namespace {
// 16 × 12 pixels of one colour, written by an outside encoder.
const QByteArray smallJpeg = QByteArray::fromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912"
    "130f141d1a1f1e1d1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffdb0043010909"
    "090c0b0c180d0d1832211c21323232323232323232323232323232323232323232323232323232323232323232323232"
    "3232323232323232323232323232ffc0001108000c001003012200021101031101ffc400150001010000000000000000"
    "0000000000000005ffc40014100100000000000000000000000000000000ffc400140101000000000000000000000000"
    "00000006ffc40014110100000000000000000000000000000000ffda000c03010002110311003f0094015883ffd9");

TEST(ScreenshotDecoderFirstUse, DecodesAndItsThreadEndsCleanly)
{
    ScreenshotDecoder decoder;
    const QFuture<QImage> picture = decoder.decode(smallJpeg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture.isFinished(); }, 10000));
    ASSERT_EQ(picture.resultCount(), 1);
    EXPECT_EQ(picture.result().size(), QSize(16, 12));
    // The decoder's thread ends here, with the test still running.
}
} // namespace

// Only what the decoder needs. Here the decoder's thread, once it had loaded the reader itself,
// crashed every time it ended.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
