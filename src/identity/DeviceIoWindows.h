#pragma once

#include "identity/DeviceIo.h"

// Device control on Windows: the system's own CreateFileA, DeviceIoControl and CloseHandle, with the
// request records as the disk reader built them.
class DeviceIoWindows : public DeviceIo {
public:
    Handle open(const QByteArray &path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition) override;
    int control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer) override;
    void close(Handle handle) override;
};
