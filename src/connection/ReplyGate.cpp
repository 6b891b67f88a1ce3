#include "connection/ReplyGate.h"

#include <QPointer>

#include <utility>

ReplyGate::ReplyGate(Handlers handlers, QObject *parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
}

ReplyGate::Hold::Hold(ReplyGate *gate)
    : gate_(gate)
{
    if (gate_)
        ++gate_->holds_;
}

ReplyGate::Hold::~Hold()
{
    if (gate_ && --gate_->holds_ == 0 && !gate_->waiting_.empty())
        gate_->scheduleHandling();
}

void ReplyGate::receive(QByteArray chunk)
{
    if (lost_)
        return;
    if (waitingBytes_ + chunk.size() > maxHeldBytes) {
        // The service sends faster than its replies are handled: their notices stay open, or, on
        // an event loop that delivers socket data first, their handlings have not even started.
        receiveLoss();
        handlers_.breakConnection();
        return;
    }
    waitingBytes_ += chunk.size();
    waiting_.emplace_back(std::move(chunk));
    scheduleHandling();
}

void ReplyGate::receiveLoss()
{
    if (std::exchange(lost_, true))
        return;
    waiting_.emplace_back(std::nullopt);
    scheduleHandling();
}

void ReplyGate::scheduleHandling()
{
    QMetaObject::invokeMethod(this, [this] { handleWaiting(); }, Qt::QueuedConnection);
}

void ReplyGate::handleWaiting()
{
    const QPointer<ReplyGate> self(this);
    while (holds_ == 0 && depth_ < maxDepth && !waiting_.empty()) {
        const std::optional<QByteArray> next = std::move(waiting_.front());
        waiting_.pop_front();
        ++depth_;
        if (next) {
            waitingBytes_ -= next->size();
            handlers_.reply(*next);
        } else {
            handlers_.lost();
        }
        if (!self)
            return; // the connection's owner went away during the handling
        --depth_;
    }
}
