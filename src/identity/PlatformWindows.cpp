#include "identity/DeviceIoWindows.h"
#include "identity/PlatformIdentity.h"

// GCC 12 takes the segment-relative loads of NtCurrentTeb() for reads through a null pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <windows.h>
#include <intrin.h>
#include <winternl.h>
#pragma GCC diagnostic pop

#include <cstring>

// The true version numbers, as the process environment block holds them (no compatibility shim).
extern "C" NTSYSAPI NTSTATUS NTAPI RtlGetVersion(PRTL_OSVERSIONINFOW versionInformation);

namespace {

bool isInUpperHalf(const void *address)
{
    return reinterpret_cast<std::uintptr_t>(address) >> (8 * sizeof(std::uintptr_t) - 1);
}

std::uint32_t threadBlockValue(std::size_t offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char *>(NtCurrentTeb()) + offset, sizeof value);
    return value;
}

} // namespace

std::unique_ptr<DeviceIo> platformDeviceIo()
{
    return std::make_unique<DeviceIoWindows>();
}

std::uint32_t platformDiskSignature()
{
    DeviceIoWindows io;
    return identifySignature(readIdentifyBlock(io, platformWindowsVersion(), 0));
}

WindowsVersion platformWindowsVersion()
{
    WindowsVersion version;
    // The 9x family maps its process environment block into the upper half of the address space.
    if (isInUpperHalf(NtCurrentTeb()->ProcessEnvironmentBlock)) {
        version.family = WindowsVersion::Family::NineX;
        version.threadBlockValues = {threadBlockValue(0x58), threadBlockValue(0x54), threadBlockValue(0x7C)};
        return version;
    }
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    RtlGetVersion(&info);
    version.family = WindowsVersion::Family::Nt;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    return version;
}

ProcessorSignature platformProcessorSignature()
{
    int registers[4] = {}; // EAX, EBX, ECX, EDX
    __cpuidex(registers, 1, 0);
    return {std::uint32_t(registers[3]), std::uint32_t(registers[0])};
}
