#include "servers/ScreenshotDecoder.h"

#include "servers/ScreenshotImage.h"

#include <QPromise>

ScreenshotDecoder::~ScreenshotDecoder()
{
    picture_.cancel();
}

QFuture<QImage> ScreenshotDecoder::decode(QByteArray bytes)
{
    picture_.cancel();
    QPromise<QImage> promise;
    picture_ = promise.future();
    // The new thread takes over the previous one and waits for it first: the windows never wait.
    worker_ = std::jthread([previous = std::move(worker_), promise = std::move(promise),
                            bytes = std::move(bytes)]() mutable {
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
