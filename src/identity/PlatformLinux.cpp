#include "identity/LinuxDeviceIo.h"
#include "identity/LinuxDisks.h"
#include "identity/PlatformIdentity.h"

std::unique_ptr<DeviceIo> platformDeviceIo()
{
    return std::make_unique<LinuxDeviceIo>();
}

std::uint32_t platformDiskSignature()
{
    return linuxDiskSignature(LinuxSystemPaths{});
}

// No Windows version: the reader takes the route of the systems it does not list, whose device
// does not exist here, and the machine code falls back to the storage descriptor.
WindowsVersion platformWindowsVersion()
{
    return WindowsVersion{};
}
