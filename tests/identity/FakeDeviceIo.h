#pragma once

#include "identity/DeviceIo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>

// Device control from tables: the devices that open, and per request code the answers to give in
// turn (a code without answers left fails). Records every open, request and close.
class FakeDeviceIo : public DeviceIo {
public:
    struct Answer {
        int result;
        QByteArray bytes; // written to the start of the caller's buffer
    };
    struct Open {
        QByteArray path;
        std::uint32_t access;
        std::uint32_t share;
        std::uint32_t disposition;
        bool operator==(const Open &) const = default;
    };
    struct Request {
        std::uint32_t code;
        QByteArray input;
        qsizetype answerSize;
    };

    QSet<QByteArray> openable;
    QMap<std::uint32_t, QList<Answer>> answers;

    QList<Open> opens;
    QList<Request> requests;
    int openHandles = 0;

    Handle open(const QByteArray &path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition) override;
    int control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer) override;
    void close(Handle handle) override;

private:
    Handle nextHandle_ = 100;
};
