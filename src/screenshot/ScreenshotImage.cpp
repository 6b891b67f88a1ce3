#include "screenshot/ScreenshotImage.h"

#include "screenshot/JpegLayout.h"

#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace {
constexpr int largestSide = 8192;
constexpr qint64 largestPictureBytes = 64 << 20;
// An encoder writes one scan per picture or per component, ten or twenty for a progressive one.
// The decoder runs every scan over the whole picture: repeated scans cost time without limit.
constexpr qsizetype mostScans = 32;
// The decoder reads about once per scan or per this many bytes, whichever is sooner.
constexpr qint64 pieceBytes = 64;

// The picture's bytes, handed to the decoder in small pieces, and none once the decode is to stop:
// the decoder then takes the file for ended and finishes at once. (The decoder takes a QBuffer's
// bytes all in one piece, hence a device of its own.)
class StoppableSource : public QIODevice {
public:
    StoppableSource(QByteArrayView bytes, const std::function<bool()> &stopped)
        : bytes_(bytes)
        , stopped_(stopped)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= size() || (stopped_ && stopped_()))
            return 0;
        const qint64 count = std::min({maxSize, pieceBytes, size() - pos()});
        std::memcpy(data, bytes_.data() + pos(), static_cast<size_t>(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView bytes_;
    const std::function<bool()> &stopped_;
};
} // namespace

QImage decodeScreenshot(const QByteArray &bytes, const std::function<bool()> &stopped)
{
    // Only a whole picture: the decoder would fill one cut short with grey instead of failing.
    // Bytes behind its end (a line break, padding) are left out.
    const JpegLayout layout = readJpegLayout(bytes);
    if (!layout.whole || layout.scans > mostScans)
        return {};
    StoppableSource source(QByteArrayView(bytes).first(layout.size), stopped);
    QImageReader reader(&source, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > largestSide || declared.height() > largestSide)
        return {};
    // Four bytes a pixel, as the reader counts for its process-wide limit; that limit is not set
    // from here because decodes run on a worker thread.
    if (qint64(declared.width()) * declared.height() * 4 > largestPictureBytes)
        return {};
    QImage image = reader.read();
    if (stopped && stopped())
        return {};
    return image;
}
