#include "identity/DeviceIoLinux.h"
#include "identity/DisksLinux.h"
#include "identity/PlatformIdentity.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

std::unique_ptr<DeviceIo> platformDeviceIo()
{
    return std::make_unique<DeviceIoLinux>();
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

ProcessorSignature platformProcessorSignature()
{
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
#if defined(__i386__) || defined(__x86_64__)
    __get_cpuid_count(1, 0, &eax, &ebx, &ecx, &edx);
#endif
    return {edx, eax};
}
