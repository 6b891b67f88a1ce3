#pragma once

#include "identity/DeviceIo.h"
#include "identity/DisksLinux.h"

#include <map>

// Device control on Linux. "\\.\PhysicalDriveN" (any letter case) opens the N-th whole disk; the
// storage descriptor query answers from what the system tells every user about it. An open that
// asks for access rights opens the disk's device node with them. No other device or request is known.
class DeviceIoLinux final : public DeviceIo {
public:
    explicit DeviceIoLinux(LinuxSystemPaths paths = {});
    ~DeviceIoLinux() override;
    // The open disks' descriptors are this object's alone.
    DeviceIoLinux(const DeviceIoLinux &) = delete;
    DeviceIoLinux &operator=(const DeviceIoLinux &) = delete;

    Handle open(const QByteArray &path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition) override;
    int control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer) override;
    void close(Handle handle) override;

private:
    struct OpenDisk {
        QString name;
        int fd = -1; // only when access rights were asked for
    };

    LinuxSystemPaths paths_;
    std::map<Handle, OpenDisk> open_;
    Handle nextHandle_ = 1;
};
