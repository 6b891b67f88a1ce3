#pragma once

#include <QByteArray>
#include <QImage>

// Decodes the screenshot that the service's web site serves. The bytes come from outside: any
// file that is not a whole JPEG, or that declares more than 8192 × 8192 pixels, gives a null image.
QImage decodeScreenshot(const QByteArray &bytes);
