#include "servers/ScreenshotImage.h"

#include <QBuffer>
#include <QImageReader>

namespace {
constexpr int largestSide = 8192;
constexpr int allocationLimitMegabytes = 64;
} // namespace

QImage decodeScreenshot(const QByteArray &bytes)
{
    // A JPEG starts with its start-of-image marker and ends with its end-of-image marker; the
    // decoder would fill a file cut short with grey instead of failing.
    if (!bytes.startsWith("\xFF\xD8") || !bytes.endsWith("\xFF\xD9"))
        return {};
    // The limit is process-wide; the program reads no other images from outside.
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > largestSide || declared.height() > largestSide)
        return {};
    return reader.read();
}
