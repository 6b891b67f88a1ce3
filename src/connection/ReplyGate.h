#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

// Stands between the service connection and the handling of its replies. Each data arrival is
// one reply. Replies and the loss of the connection are handled in arrival order, each once, on
// a later turn of the event loop (never inside the socket's own signal). A handling that waits
// in a notice keeps the event loop running, so the next reply is handled on top of it; at most
// maxDepth handlings are nested that way. Replies that arrive while the gate is full wait, in
// order, and are handled as the open handlings return. When more than maxHeldBytes would wait,
// full gate or not, the connection counts as broken: the rest is dropped and its loss is handled
// after the replies that arrived before it. While a hold lasts (a blocking call is under way)
// nothing is handled: what arrives waits, and is handled in order once the last hold ends.
class ReplyGate : public QObject {
public:
    // Holds the gate for its lifetime; a gate that is gone or none is not held.
    class Hold {
    public:
        explicit Hold(ReplyGate *gate);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<ReplyGate> gate_;
    };

    struct Handlers {
        std::function<void(const QByteArray &)> reply;
        std::function<void()> lost;            // the connection closed or broke
        std::function<void()> breakConnection; // the gate gave the connection up
    };

    // Normal traffic stays within it: the windows wait for one reply per request (nine verbs),
    // and 找回密码短信, 消息, 版本 and the loss bring that to thirteen. A nested handling takes
    // about 3 KB of stack, so sixteen stay near 50 KB.
    static constexpr int maxDepth = 16;
    // What may wait for its handling, however deep the gate: well past any burst of real replies
    // and past what a hostile peer may send before the handlings catch up.
    static constexpr qsizetype maxHeldBytes = qsizetype(4) << 20;

    ReplyGate(Handlers handlers, QObject *parent);

    // One data arrival.
    void receive(QByteArray chunk);
    // The connection closed or broke; what arrives after it is ignored.
    void receiveLoss();

private:
    void scheduleHandling();
    void handleWaiting();

    Handlers handlers_;
    std::deque<std::optional<QByteArray>> waiting_; // an empty entry stands for the loss
    qsizetype waitingBytes_ = 0;
    int depth_ = 0; // handlings in progress, nested in one another
    int holds_ = 0;
    bool lost_ = false;
};
