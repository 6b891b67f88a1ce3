// The screenshot file from the web site, decoded for the console's picture box.
#include "FuzzSupport.h"

#include "screenshot/ScreenshotImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QImage image = decodeScreenshot(bytesOf(data, size));
    require(image.isNull() || (image.width() <= 8192 && image.height() <= 8192), "a picture is at most 8192 × 8192");
    return 0;
}
