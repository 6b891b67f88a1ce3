#include "identity/DiskReader.h"

#include "connection/Message.h"
#include "identity/DiskRequests.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::uint32_t readWrite = DeviceIo::genericRead | DeviceIo::genericWrite;
constexpr std::uint32_t shareReadWrite = DeviceIo::fileShareRead | DeviceIo::fileShareWrite;

// Closes the device when the route ends, however it ends.
class OpenDevice {
public:
    OpenDevice(DeviceIo &io, const QByteArray &path, std::uint32_t access, std::uint32_t share,
               std::uint32_t disposition)
        : io_(io)
        , handle_(io.open(path, access, share, disposition))
    {
    }
    ~OpenDevice()
    {
        if (isOpen())
            io_.close(handle_);
    }
    // A copy would close the same handle a second time.
    OpenDevice(const OpenDevice &) = delete;
    OpenDevice &operator=(const OpenDevice &) = delete;

    bool isOpen() const { return handle_ != DeviceIo::invalidHandle; }
    // Sends a request into a fresh zero-filled answer buffer of the given size.
    std::pair<int, QByteArray> request(std::uint32_t code, QByteArrayView input, qsizetype answerSize)
    {
        // The size set here is what the device is offered, and bytes it does not write stay zero.
        QByteArray answer(answerSize, '\0');
        const int result = io_.control(handle_, code, input, answer);
        return {result, answer};
    }
    // Reuses the caller's buffer, so a second attempt writes over what the first one left.
    int requestInto(std::uint32_t code, QByteArrayView input, QByteArray &answer)
    {
        return io_.control(handle_, code, input, answer);
    }

private:
    DeviceIo &io_;
    DeviceIo::Handle handle_;
};

// For example, "\\.\SCSI", 1 and ":" give "\\.\SCSI1:".
QByteArray numbered(const char *prefix, int drive, const char *suffix = "")
{
    return QByteArray(prefix) + QByteArray::number(drive) + suffix;
}

// SMART requests on the physical drive. Nothing when the drive does not open.
std::optional<IdentifyBlock> readOverPhysicalDrive(DeviceIo &io, int drive)
{
    OpenDevice device(io, numbered(R"(\\.\PHYSICALDRIVE)", drive), readWrite, shareReadWrite, DeviceIo::openExisting);
    if (!device.isOpen())
        return std::nullopt;

    IdentifyBlock block;
    const auto [versionResult, version] = device.request(diskio::smartGetVersion, {},
                                                         sizeof(diskio::GetVersionInParams));
    if (versionResult == 0)
        return block;

    // Drive 0's choice, applied to every drive: a packet device first when the map is empty.
    const auto deviceMap = std::uint8_t(version[offsetof(diskio::GetVersionInParams, ideDeviceMap)]);
    const std::uint8_t command = deviceMap != 0 ? diskio::identifyDevice : diskio::identifyPacketDevice;
    QByteArray answer(diskio::smartAnswerSize, '\0');
    if (device.requestInto(diskio::smartReceiveDriveData, diskio::identifyRequest(drive, command), answer) == 0)
        device.requestInto(diskio::smartReceiveDriveData, diskio::identifyRequest(drive, diskio::identifyDevice),
                           answer);
    block.fill(QByteArrayView(answer).sliced(diskio::smartDataOffset));
    return block;
}

IdentifyBlock readOverScsiPort(DeviceIo &io, int drive)
{
    IdentifyBlock block;
    OpenDevice device(io, numbered(R"(\\.\SCSI)", drive, ":"), readWrite, shareReadWrite, DeviceIo::openExisting);
    if (!device.isOpen())
        return block;
    const auto [result, answer] = device.request(diskio::scsiMiniport, diskio::miniportIdentifyRequest(drive),
                                                 diskio::scsiAnswerSize);
    if (result != 0)
        block.fill(QByteArrayView(answer).sliced(diskio::scsiDataOffset));
    return block;
}

// One device serves every drive here, so the number goes into the request and not into the path.
IdentifyBlock readOverSmartVsd(DeviceIo &io, int drive)
{
    IdentifyBlock block;
    OpenDevice device(io, QByteArrayLiteral("\\\\.\\SMARTVSD"), 0, 0, DeviceIo::createNew);
    if (!device.isOpen())
        return block;
    const auto [result, answer] = device.request(diskio::smartReceiveDriveData,
                                                 diskio::identifyRequest(drive, diskio::identifyDevice),
                                                 diskio::smartVsdAnswerSize);
    if (result != 0)
        block.fill(QByteArrayView(answer).sliced(diskio::smartDataOffset));
    return block;
}

} // namespace

int windowsVersionCode(const WindowsVersion &version)
{
    switch (version.family) {
    case WindowsVersion::Family::NineX:
        // The first match wins, and its position gives the code: a match at index 1 returns 2.
        for (int i = 0; i < 3; ++i) {
            if (version.threadBlockValues[i] == 0x00530000)
                return i + 1;
        }
        return 0;
    case WindowsVersion::Family::Nt:
        if (version.major <= 4)
            return 4;
        // Versions 5.0 to 5.2 give 5 to 7, and the next branch continues with 8 for 6.0 and 9 for
        // 6.1. From 6.2 on the result is 0.
        if (version.major == 5 && version.minor <= 2)
            return 5 + int(version.minor);
        if (version.major == 6 && version.minor <= 1)
            return 8 + int(version.minor);
        return 0;
    case WindowsVersion::Family::NotWindows:
        break;
    }
    return 0;
}

IdentifyBlock readIdentifyBlock(DeviceIo &io, const WindowsVersion &version, int drive)
{
    // Code 0 is below 4 as well, so systems without a code of their own take this route together
    // with the 9x family.
    if (windowsVersionCode(version) < 4)
        return readOverSmartVsd(io, drive);
    if (std::optional<IdentifyBlock> block = readOverPhysicalDrive(io, drive))
        return *block;
    return readOverScsiPort(io, drive);
}

QByteArray identifyText(QByteArrayView field)
{
    QByteArray text = field.toByteArray();
    // The swap must come before the spaces go, since removing one would shift the pairs: "BA C"
    // becomes "ABC " and then "ABC". An odd last byte stays where it is.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        std::swap(text[i], text[i + 1]);
    return upToFirstZero(text.replace(' ', QByteArray()));
}

std::optional<QByteArray> readStorageDescriptor(DeviceIo &io)
{
    // Asking for no access rights is enough for this query and lets it work for users who may not
    // read the raw disk.
    OpenDevice device(io, QByteArrayLiteral("\\\\.\\PhysicalDrive0"), 0, shareReadWrite, DeviceIo::openExisting);
    if (!device.isOpen())
        return std::nullopt;
    auto [result, answer] = device.request(diskio::storageQueryProperty, diskio::storageDescriptorQuery(),
                                           diskio::descriptorSize);
    if (result != 1)
        return std::nullopt;
    return answer;
}
