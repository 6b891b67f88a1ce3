#pragma once

#include <QFuture>
#include <QImage>

#include <chrono>
#include <functional>

class QLabel;

// Puts the picture into the box once it is ready, or clears the box when it is not ready within
// the budget; then calls `settled`. A picture that comes later is dropped and its future
// cancelled. The wait belongs to the box: once the box is gone nothing happens and the future is
// cancelled.
void showWhenReady(QLabel &box, const QFuture<QImage> &picture, std::chrono::milliseconds budget,
                   std::function<void()> settled);
// Gives up the wait for a picture the box still awaits: nothing of it happens any more, and its
// future is cancelled.
void stopAwaitingPicture(QLabel &box);
