#pragma once
// screenshot/: reading and decoding the server's screenshot, off the windows' thread; knows no window.

#include <QByteArray>
#include <QImage>

#include <functional>

// Decodes the screenshot that the service's web site serves. The bytes come from outside: any
// file that is not a whole JPEG, that declares more than 8192 pixels a side or 64 MB at four bytes
// a pixel, or that holds more scans than encoders write gives a null image. Bytes behind the picture's end are ignored.
// `stopped`, asked again and again while the decoder reads, ends the decode early with a null
// image once it answers true.
QImage decodeScreenshot(const QByteArray &bytes, const std::function<bool()> &stopped = {});
