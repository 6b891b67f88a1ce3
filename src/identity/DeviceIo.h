#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The operating system's device-control calls, in their Windows form: devices are named by their
// Windows paths ("\\.\PhysicalDrive0") and opened with Windows access, share and creation values.
// One implementation per platform; tests use a recording fake.
class DeviceIo {
public:
    using Handle = std::intptr_t;
    static constexpr Handle invalidHandle = -1;

    // Desired access, share mode and creation disposition values of an open.
    static constexpr std::uint32_t genericRead = 0x80000000;
    static constexpr std::uint32_t genericWrite = 0x40000000;
    static constexpr std::uint32_t fileShareRead = 0x1;
    static constexpr std::uint32_t fileShareWrite = 0x2;
    static constexpr std::uint32_t createNew = 1;
    static constexpr std::uint32_t openExisting = 3;

    virtual ~DeviceIo() = default;

    // invalidHandle when the device cannot be opened.
    virtual Handle open(const QByteArray &path, std::uint32_t access, std::uint32_t share,
                        std::uint32_t disposition) = 0;
    // Sends one control request; the answer is written into the caller's buffer, whose size is
    // the answer size offered. Returns the call's result value: non-zero on success.
    virtual int control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer) = 0;
    virtual void close(Handle handle) = 0;
};
