#include "identity/DisksLinux.h"

#include "identity/DiskRequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// One line of a system file, without its line end; empty when it cannot be read.
QByteArray readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A longer line is cut at 4096 bytes. Only line ends are removed, so padding blanks stay part
    // of the value.
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n'))
        line.chop(1);
    return line;
}

// The candidates have all been read before this runs; their order only sets the preference.
QByteArray firstNonEmpty(std::initializer_list<QByteArray> values)
{
    for (const QByteArray &value : values) {
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// The serial number udev noted for the device number "major:minor".
QByteArray udevSerial(const LinuxSystemPaths &paths, const QByteArray &deviceNumber)
{
    // Device number "8:0" leads to the file "b8:0", the "b" standing for block devices.
    QFile file(paths.udevData + QStringLiteral("/b") + QString::fromLatin1(deviceNumber));
    if (deviceNumber.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArrayLiteral("E:ID_SERIAL_SHORT=");
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096).trimmed();
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

// The bus a disk hangs on, from the names along its path below "devices".
std::uint32_t busTypeOf(const QString &canonicalPath)
{
    // Cutting the path here keeps directory names above "devices" from matching a bus prefix. If
    // that part is absent, the index is -1 and mid returns the whole path.
    const QStringList parts = canonicalPath.mid(canonicalPath.lastIndexOf(QStringLiteral("/devices/")))
                                  .split(u'/', Qt::SkipEmptyParts);
    const auto any = [&parts](QStringView prefix) {
        return std::any_of(parts.begin(), parts.end(),
                           [prefix](const QString &part) { return part.startsWith(prefix); });
    };
    // The order matters: USB and SATA disks usually have a "host" directory in their path too, so
    // the SCSI test must come after theirs.
    if (any(u"usb"))
        return diskio::busTypeUsb;
    if (any(u"nvme"))
        return diskio::busTypeNvme;
    if (any(u"ata"))
        return diskio::busTypeSata;
    if (any(u"virtio") || any(u"host"))
        return diskio::busTypeScsi;
    return diskio::busTypeUnknown;
}

bool isWholePhysicalDisk(const LinuxSystemPaths &paths, const QString &name)
{
    static constexpr QStringView skipped[] = {u"loop", u"ram", u"zram", u"dm-", u"sr", u"fd", u"md"};
    const bool virtualDevice = std::any_of(std::begin(skipped), std::end(skipped),
                                           [&name](QStringView prefix) { return name.startsWith(prefix); });
    // The "device" entry links a disk to its hardware, so block devices without one are left out.
    return !virtualDevice && QFileInfo::exists(paths.sysBlock + u'/' + name + QStringLiteral("/device"));
}

} // namespace

QStringList wholeDisks(const LinuxSystemPaths &paths)
{
    QStringList disks;
    const QStringList names = QDir(paths.sysBlock).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (isWholePhysicalDisk(paths, name))
            disks.append(name);
    }
    // Shorter names go first, so "sdb" precedes "sdaa", which plain text order would reverse.
    // Positions in this list are the drive numbers, so another order would make the same number
    // open a different disk.
    std::sort(disks.begin(), disks.end(),
              [](const QString &a, const QString &b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    return disks;
}

DiskIdentity readDiskIdentity(const LinuxSystemPaths &paths, const QString &disk)
{
    const QString block = paths.sysBlock + u'/' + disk;
    const QString device = block + QStringLiteral("/device");
    DiskIdentity identity;
    identity.vendor = readLine(device + QStringLiteral("/vendor"));
    identity.model = readLine(device + QStringLiteral("/model"));
    // SCSI-style disks offer "rev" and NVMe disks "firmware_rev"; whichever has text is used.
    identity.revision = firstNonEmpty(
        {readLine(device + QStringLiteral("/rev")), readLine(device + QStringLiteral("/firmware_rev"))});
    identity.serial = firstNonEmpty({readLine(block + QStringLiteral("/serial")),
                                     readLine(device + QStringLiteral("/serial")),
                                     udevSerial(paths, readLine(block + QStringLiteral("/dev")))});
    // A missing file reads as empty and converts to 0, which is also the SCSI type of an ordinary
    // disk.
    identity.deviceType = std::uint8_t(readLine(device + QStringLiteral("/type")).toUInt());
    identity.removable = readLine(block + QStringLiteral("/removable")) == "1";
    // The entry under the block directory is normally a link; only its resolved path names the
    // buses.
    identity.busType = busTypeOf(QFileInfo(block).canonicalFilePath());
    return identity;
}

QByteArray storageDeviceDescriptor(const DiskIdentity &identity)
{
    QByteArray answer(diskio::descriptorSize, '\0');
    diskio::StorageDeviceDescriptor head{};
    head.version = sizeof head;
    head.deviceType = identity.deviceType;
    head.removableMedia = identity.removable ? 1 : 0;
    head.busType = identity.busType;

    std::uint32_t end = sizeof head;
    // Appends one text and returns its offset, or 0 when it is empty or does not fit with its
    // terminator. The terminating zero comes from the zero-filled buffer: an 8-byte vendor lands
    // at offset 40 and moves the end to 49.
    const auto place = [&answer, &end](const QByteArray &text) -> std::uint32_t {
        if (text.isEmpty() || end + text.size() + 1 > std::uint32_t(answer.size()))
            return 0;
        const std::uint32_t offset = end;
        std::memcpy(answer.data() + offset, text.constData(), text.size());
        end += std::uint32_t(text.size()) + 1;
        return offset;
    };
    head.vendorIdOffset = place(identity.vendor);
    head.productIdOffset = place(identity.model);
    head.productRevisionOffset = place(identity.revision);
    head.serialNumberOffset = place(identity.serial);
    // The size covers the header and the placed strings, not the whole 1024-byte buffer. The
    // header is copied last because its offsets are known only now.
    head.size = end;
    std::memcpy(answer.data(), &head, sizeof head);
    return answer;
}

IdentifyBlock identifyBlockFromKernel(QByteArrayView kernelIdentity)
{
    IdentifyBlock block;
    block.fill(kernelIdentity);
    for (const WordRange field : identifyfield::strings) {
        for (int w = field.first; w < field.first + field.count; ++w) {
            const auto at = std::size_t(w) * 2;
            std::swap(block.bytes[at], block.bytes[at + 1]);
        }
    }
    return block;
}

std::uint32_t linuxDiskSignature(const LinuxSystemPaths &paths)
{
    // Only the first disk is asked; if it fails, no other is tried.
    const QStringList disks = wholeDisks(paths);
    if (disks.isEmpty())
        return 0;
    const QByteArray node = QFile::encodeName(paths.dev + u'/' + disks.first());
    const int fd = ::open(node.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // The kernel copies a full 512-byte identity for this request, so the buffer must not be
    // smaller.
    unsigned char identity[512] = {};
    const bool read = ::ioctl(fd, HDIO_GET_IDENTITY, identity) == 0;
    ::close(fd);
    return read ? identifySignature(identifyBlockFromKernel(QByteArrayView(identity, sizeof identity))) : 0;
}
