#pragma once
// screenshot/: reading and decoding the server's screenshot, off the windows' thread; knows no window.

#include <QByteArray>
#include <QFuture>
#include <QImage>

#include <thread>

// Decodes screenshots on a thread of their own, so that no picture can freeze the windows.
// Cancelling a decode's future stops it soon. A new decode stops the one still running and starts
// once that one has stopped; destruction stops the last one and waits for it.
class ScreenshotDecoder {
public:
    ScreenshotDecoder() = default;
    ScreenshotDecoder(const ScreenshotDecoder &) = delete;
    ScreenshotDecoder &operator=(const ScreenshotDecoder &) = delete;
    ~ScreenshotDecoder();

    // The picture of the bytes, ready once decoded; null when they hold none.
    QFuture<QImage> decode(QByteArray bytes);
    // Whether a decode is still running, stopped or not.
    bool busy() const;

private:
    QFuture<QImage> picture_;
    std::jthread worker_; // last: joined before the other members go
};
