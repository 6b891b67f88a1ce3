#include "servers/AwaitedPicture.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {
const QString awaitedName = QStringLiteral("awaitedPicture");

// The wait for one picture, a child of its box.
class AwaitedPicture : public QObject {
public:
    Q_DISABLE_COPY_MOVE(AwaitedPicture)
    AwaitedPicture(QLabel &box, const QFuture<QImage> &picture, std::chrono::milliseconds budget,
                   std::function<void()> settled)
        : QObject(&box)
        , box_(box)
        , settled_(std::move(settled))
    {
        setObjectName(awaitedName);
        connect(&ready_, &QFutureWatcherBase::finished, this,
                [this] { settle(ready_.isCanceled() ? QImage() : ready_.result()); });
        connect(&deadline_, &QTimer::timeout, this, [this] { settle({}); });
        ready_.setFuture(picture);
        deadline_.setSingleShot(true);
        deadline_.start(budget);
    }
    // A decode no one waits for any more stops.
    ~AwaitedPicture() override { ready_.cancel(); }

private:
    void settle(const QImage &image)
    {
        ready_.disconnect(this);
        deadline_.stop();
        // The object lives on until the event loop deletes it. Without its name, a
        // stopAwaitingPicture called from settled_ cannot delete it while this method is still
        // running.
        setObjectName({});
        deleteLater();
        if (image.isNull())
            box_.clear();
        else
            box_.setPixmap(QPixmap::fromImage(image));
        settled_();
    }

    QLabel &box_;
    std::function<void()> settled_;
    QFutureWatcher<QImage> ready_;
    QTimer deadline_;
};
} // namespace

void showWhenReady(QLabel &box, const QFuture<QImage> &picture, std::chrono::milliseconds budget,
                   std::function<void()> settled)
{
    new AwaitedPicture(box, picture, budget, std::move(settled));
}

void stopAwaitingPicture(QLabel &box)
{
    // Deleting the wait runs its destructor, which cancels the future; settled_ is not called.
    qDeleteAll(box.findChildren<QObject *>(awaitedName, Qt::FindDirectChildrenOnly));
}
