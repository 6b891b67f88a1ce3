#pragma once

#include "identity/DeviceIo.h"
#include "identity/DiskReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>

// Where the machine code's inputs come from. platformMachineCode() uses this computer's own.
struct IdentitySources {
    std::function<QByteArray()> cpuText;
    // The platform's signature of the first disk; 0 when it cannot be read.
    std::function<std::uint32_t()> diskSignature;
    std::function<WindowsVersion()> windowsVersion;
    DeviceIo *deviceIo = nullptr;
};

// EDX then EAX of the processor identification, each as 8 upper-case hexadecimal digits.
QByteArray cpuText(std::uint32_t edx, std::uint32_t eax);
// The same for this processor (CPUID leaf 1).
QByteArray cpuText();

// The standard CRC-32 (as zlib, PNG and IEEE 802.3 compute it) read as a signed 32-bit integer.
std::int32_t signedCrc32(QByteArrayView bytes);

// The number that stands for drive n: the platform's signature when it has one, otherwise one made
// from the drive's IDENTIFY data, and the CRC-32 of its storage descriptor when that number has at
// most two digits. serial and model, when given, receive the IDENTIFY texts (only when a block is read).
std::int32_t diskNumber(const IdentitySources &sources, int drive, QByteArray *serial = nullptr,
                        QByteArray *model = nullptr);

// 16 upper-case hexadecimal characters identifying the computer; empty when no digest can be had.
QByteArray machineCode(const IdentitySources &sources);

// machineCode() of this computer, computed afresh.
QByteArray platformMachineCode();
