/*
 * Makes JPEG bytes in memory for tests. Solid-colour images go through one encoder helper, and two
 * functions then edit the encoded bytes directly, so a sample can declare a false size or carry
 * extra scans without being encoded again.
 */
#include "support/JpegSamples.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {
QByteArray encode(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}
} // namespace

QByteArray jpegOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encode(image, false);
}

QByteArray withDeclaredSize(QByteArray jpeg, int width, int height)
{
    // Needs a baseline JPEG: a progressive frame starts with FF C2. After the marker come two
    // length bytes and one precision byte, so height starts at +5 and width at +7, high byte
    // first: 2048 becomes 08 00.
    const qsizetype frame = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

QByteArray progressiveGreyJpeg(QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(128, 128, 128));
    return encode(image, true);
}

QByteArray withLastScanRepeated(const QByteArray &jpeg, int copies)
{
    // Entropy-coded data stuffs every 0xFF, so the last FF DA is the last scan's marker.
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    // The last two bytes are the end-of-image marker, which must stay behind the copies.
    const qsizetype end = jpeg.size() - 2;
    QByteArray repeated = jpeg.left(end);
    for (int i = 0; i < copies; ++i)
        repeated += jpeg.mid(lastScan, end - lastScan);
    return repeated + jpeg.mid(end);
}

QByteArray slowJpeg()
{
    // 6 scans from the encoder + 26 copies = 32.
    return withLastScanRepeated(progressiveGreyJpeg({2048, 2048}), 26);
}
