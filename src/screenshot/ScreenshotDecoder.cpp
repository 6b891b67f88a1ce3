#include "screenshot/ScreenshotDecoder.h"

#include "screenshot/ScreenshotImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QPromise>

namespace {
// Loads Qt's JPEG reader on the calling thread, once. A thread that loads it first is left with
// per-thread state that the MinGW runtime frees before destroying it: the thread crashes as it ends.
void loadJpegReader()
{
    [[maybe_unused]] static const bool loaded = [] {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, "jpeg").canRead();
        return true;
    }();
}
} // namespace

ScreenshotDecoder::~ScreenshotDecoder()
{
    picture_.cancel();
}

QFuture<QImage> ScreenshotDecoder::decode(QByteArray bytes)
{
    loadJpegReader();
    picture_.cancel();
    QPromise<QImage> promise;
    picture_ = promise.future();
    // The new thread takes over the previous one and waits for it first: the windows never wait.
    worker_ = std::jthread(
        [previous = std::move(worker_), promise = std::move(promise), bytes = std::move(bytes)]() mutable {
            if (previous.joinable())
                previous.join();
            promise.start();
            promise.addResult(decodeScreenshot(bytes, [&promise] { return promise.isCanceled(); }));
            promise.finish();
        });
    return picture_;
}

bool ScreenshotDecoder::busy() const
{
    return worker_.joinable() && !picture_.isFinished();
}
