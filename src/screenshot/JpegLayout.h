#pragma once
// screenshot/: reading and decoding the server's screenshot, off the windows' thread; knows no window.

#include <QByteArrayView>

// What a walk through a JPEG's marker segments found.
struct JpegLayout {
    bool whole = false;  // start-of-image, well-formed segments and scans, end-of-image
    qsizetype size = 0;  // the bytes up to and including the end-of-image marker (whole files only)
    qsizetype scans = 0; // start-of-scan markers met on the way
};

// Walks the segments of a JPEG from its start-of-image marker to its first end-of-image marker,
// stepping over each segment by its length and over the entropy-coded data of each scan (stuffed
// 0xFF00 and restart markers). Bytes behind the end-of-image marker are not looked at.
JpegLayout readJpegLayout(QByteArrayView bytes);
