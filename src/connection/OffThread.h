#pragma once

#include <QByteArray>

#include <functional>

// Runs a call that blocks (a web request, the disk queries) on a thread of its own and returns its
// result. Meanwhile this thread's event loop runs for the window system: the windows repaint and
// answer it, while user input stays queued and is handled, in order, after the call returns.
QByteArray runOffThread(const std::function<QByteArray()> &call);
