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

// EDX and EAX of the processor identification instruction for leaf 1; zeros where there is none.
struct ProcessorSignature {
    std::uint32_t edx = 0;
    std::uint32_t eax = 0;
};
ProcessorSignature platformProcessorSignature();
