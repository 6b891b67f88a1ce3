#pragma once

#include "identity/IdentifyBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Where Linux shows its disks; tests point it at a tree of their own.
struct LinuxSystemPaths {
    QString sysBlock = QStringLiteral("/sys/block");
    QString dev = QStringLiteral("/dev");
    QString udevData = QStringLiteral("/run/udev/data");
};

// The whole physical disks, in the order the kernel named them (sda, sdb, ..., sdz, sdaa): no loop,
// RAM, compressed-RAM, device-mapper, RAID, optical or floppy devices.
QStringList wholeDisks(const LinuxSystemPaths &paths);

// What the system tells every user about a disk.
struct DiskIdentity {
    QByteArray vendor;
    QByteArray model;
    QByteArray revision;
    QByteArray serial;
    std::uint8_t deviceType = 0;
    bool removable = false;
    std::uint32_t busType = 0;
};
DiskIdentity readDiskIdentity(const LinuxSystemPaths &paths, const QString &disk);

// The 1024-byte storage device descriptor answer for a disk: the descriptor head, then its
// zero-terminated strings, then zeros.
QByteArray storageDeviceDescriptor(const DiskIdentity &identity);

// The kernel's identity data (HDIO_GET_IDENTITY) as the drive sent it: the kernel hands out the
// string fields in reading order, the drive sends each character pair swapped.
IdentifyBlock identifyBlockFromKernel(QByteArrayView kernelIdentity);

// identifySignature of the first disk's IDENTIFY data; 0 when the kernel does not give it to us.
std::uint32_t linuxDiskSignature(const LinuxSystemPaths &paths);
