#pragma once

#include "identity/DeviceIo.h"
#include "identity/DiskReader.h"

#include <cstdint>
#include <memory>

// This platform's own facilities for the machine code; one implementation per operating system.
std::unique_ptr<DeviceIo> platformDeviceIo();
// The signature of the first disk's IDENTIFY data (identifySignature); 0 when it cannot be read.
std::uint32_t platformDiskSignature();
WindowsVersion platformWindowsVersion();
