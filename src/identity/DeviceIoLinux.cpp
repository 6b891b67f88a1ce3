/*
 * Answers Windows-style device calls on Linux from a table of open disks keyed by handle. Opening
 * turns the drive number into an index in the sorted disk list and stores that disk's name, so a
 * handle keeps its disk even if the list changes later. Queries are answered from system files
 * under that name and do not use the file descriptor, which is why an open without access rights
 * needs none. Closing releases both the descriptor and the table entry.
 */
#include "identity/DeviceIoLinux.h"

#include "identity/DiskRequests.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// N of "\\.\PhysicalDriveN"; -1 for any other path.
int physicalDriveNumber(const QByteArray &path)
{
    const QByteArray prefix = QByteArrayLiteral("\\\\.\\PHYSICALDRIVE");
    if (!path.toUpper().startsWith(prefix))
        return -1;
    const QByteArray digits = path.mid(prefix.size());
    // Checked by hand because toInt would also accept a sign or blanks, as in "+1". A number too
    // large for int still fails below and gives -1.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : -1;
}

int openFlags(std::uint32_t access)
{
    const bool read = access & DeviceIo::genericRead;
    const bool write = access & DeviceIo::genericWrite;
    return (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
}

bool isStandardDeviceQuery(QByteArrayView input)
{
    diskio::StoragePropertyQuery query{};
    if (input.size() < qsizetype(sizeof query))
        return false;
    std::memcpy(&query, input.data(), sizeof query);
    return query.propertyId == 0 && query.queryType == 0;
}

} // namespace

DeviceIoLinux::DeviceIoLinux(LinuxSystemPaths paths)
    : paths_(std::move(paths))
{
}

DeviceIoLinux::~DeviceIoLinux()
{
    // close erases the entry it is given, so the first one is fetched anew each round and the loop
    // ends.
    while (!open_.empty())
        close(open_.begin()->first);
}

DeviceIo::Handle DeviceIoLinux::open(const QByteArray &path, std::uint32_t access, std::uint32_t,
                                     std::uint32_t disposition)
{
    const int drive = physicalDriveNumber(path);
    const QStringList disks = wholeDisks(paths_);
    if (drive < 0 || drive >= disks.size() || disposition != openExisting)
        return invalidHandle;

    OpenDisk disk{disks[drive]};
    if (access != 0) {
        const QByteArray node = QFile::encodeName(paths_.dev + u'/' + disk.name);
        disk.fd = ::open(node.constData(), openFlags(access));
        if (disk.fd < 0)
            return invalidHandle;
    }
    const Handle handle = nextHandle_++;
    open_.emplace(handle, disk);
    return handle;
}

int DeviceIoLinux::control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer)
{
    const auto disk = open_.find(handle);
    if (disk == open_.end() || code != diskio::storageQueryProperty || !isStandardDeviceQuery(input))
        return 0;
    const QByteArray descriptor = storageDeviceDescriptor(readDiskIdentity(paths_, disk->second.name));
    // A shorter buffer receives only the start of the descriptor; a longer one keeps its remaining
    // bytes.
    std::memcpy(answer.data(), descriptor.constData(), std::min(answer.size(), descriptor.size()));
    return 1;
}

void DeviceIoLinux::close(Handle handle)
{
    const auto disk = open_.find(handle);
    if (disk == open_.end())
        return;
    if (disk->second.fd >= 0)
        ::close(disk->second.fd);
    open_.erase(disk);
}
