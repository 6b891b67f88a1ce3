#pragma once

#include "identity/DeviceIo.h"
#include "identity/IdentifyBlock.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

// The running system's version, as the disk reader needs it to choose its route.
struct WindowsVersion {
    enum class Family { NineX, Nt, NotWindows };
    Family family = Family::NotWindows;
    // NT family: the true version numbers.
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    // 9x family: the thread information block's 32-bit values at 0x58, 0x54 and 0x7C.
    std::array<std::uint32_t, 3> threadBlockValues{};
};

// 0 to 9: 1-3 for the 9x family, 4-9 for the NT versions up to 6.1, 0 for every other system.
int windowsVersionCode(const WindowsVersion &version);

// The IDENTIFY data of drive n over the route the version calls for; all zero when none delivered.
IdentifyBlock readIdentifyBlock(DeviceIo &io, const WindowsVersion &version, int drive);

// The text of an ATA string field: pairs swapped back, every space removed, cut at the first zero.
QByteArray identifyText(QByteArrayView field);

// The 1024-byte storage device descriptor answer of the first physical drive; nothing when the
// drive cannot be opened or the request does not return exactly 1.
std::optional<QByteArray> readStorageDescriptor(DeviceIo &io);
