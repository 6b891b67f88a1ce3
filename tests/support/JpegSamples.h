#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// A baseline JPEG of one colour.
QByteArray jpegOf(QSize size, QColor colour);
// The JPEG with another size declared in its frame header than its data holds.
QByteArray withDeclaredSize(QByteArray jpeg, int width, int height);
// A progressive JPEG of one grey; the encoder writes it in six scans.
QByteArray progressiveGreyJpeg(QSize size);
// The JPEG with its last scan written `copies` more times before the end-of-image marker.
QByteArray withLastScanRepeated(const QByteArray &jpeg, int copies);
// 32 scans, the most a screenshot may have, over 2048 × 2048 pixels: a decode of a few hundred
// milliseconds.
QByteArray slowJpeg();
