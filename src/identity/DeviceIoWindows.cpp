/*
 * Forwards device calls to Windows and proves at compile time that the hand-written records and
 * constants agree with the system headers. The requests are sent as raw bytes, so a shifted field
 * would otherwise show only at run time, as a refused or misread request. At run time the one
 * conversion is between the system's pointer-like handle and the integer that callers hold.
 */
#include "identity/DeviceIoWindows.h"

#include "identity/DiskRequests.h"

#include <windows.h>
#include <winioctl.h>
#include <ntddscsi.h>

#include <cstddef>

// The records and values the disk reader builds are the system's own, byte for byte.
static_assert(DeviceIo::genericRead == GENERIC_READ && DeviceIo::genericWrite == GENERIC_WRITE);
static_assert(DeviceIo::fileShareRead == FILE_SHARE_READ && DeviceIo::fileShareWrite == FILE_SHARE_WRITE);
static_assert(DeviceIo::createNew == CREATE_NEW && DeviceIo::openExisting == OPEN_EXISTING);

static_assert(diskio::smartGetVersion == SMART_GET_VERSION);
static_assert(diskio::smartReceiveDriveData == SMART_RCV_DRIVE_DATA);
static_assert(diskio::scsiMiniport == IOCTL_SCSI_MINIPORT);
static_assert(diskio::storageQueryProperty == IOCTL_STORAGE_QUERY_PROPERTY);
static_assert(diskio::identifyDevice == ID_CMD && diskio::identifyPacketDevice == ATAPI_ID_CMD);

// Equal sizes do not reveal fields that changed places, so the offsets of fields the requests or
// answers depend on are compared as well.
static_assert(sizeof(diskio::IdeRegisters) == sizeof(IDEREGS));
static_assert(offsetof(diskio::IdeRegisters, driveHead) == offsetof(IDEREGS, bDriveHeadReg));
static_assert(offsetof(diskio::IdeRegisters, command) == offsetof(IDEREGS, bCommandReg));

static_assert(sizeof(diskio::SendCommandInParams) == sizeof(SENDCMDINPARAMS));
static_assert(offsetof(diskio::SendCommandInParams, registers) == offsetof(SENDCMDINPARAMS, irDriveRegs));
static_assert(offsetof(diskio::SendCommandInParams, driveNumber) == offsetof(SENDCMDINPARAMS, bDriveNumber));
static_assert(offsetof(diskio::SendCommandInParams, buffer) == offsetof(SENDCMDINPARAMS, bBuffer));
// The system record ends in a one-byte placeholder buffer; the bytes sent stop where it starts, 33
// - 1 = 32.
static_assert(diskio::sendCommandSentSize == offsetof(SENDCMDINPARAMS, bBuffer));

static_assert(diskio::smartDataOffset == offsetof(SENDCMDOUTPARAMS, bBuffer));
// The 16 header bytes plus 512 bytes of IDENTIFY data make 528.
static_assert(diskio::smartVsdAnswerSize == offsetof(SENDCMDOUTPARAMS, bBuffer) + IDENTIFY_BUFFER_SIZE);

static_assert(sizeof(diskio::SrbIoControl) == sizeof(SRB_IO_CONTROL));
static_assert(offsetof(diskio::SrbIoControl, signature) == offsetof(SRB_IO_CONTROL, Signature));
static_assert(offsetof(diskio::SrbIoControl, length) == offsetof(SRB_IO_CONTROL, Length));
// The miniport answer has two headers before the data: 28 + 16 = 44 bytes.
static_assert(diskio::scsiDataOffset == sizeof(SRB_IO_CONTROL) + offsetof(SENDCMDOUTPARAMS, bBuffer));

static_assert(sizeof(diskio::GetVersionInParams) == sizeof(GETVERSIONINPARAMS));
static_assert(offsetof(diskio::GetVersionInParams, ideDeviceMap) == offsetof(GETVERSIONINPARAMS, bIDEDeviceMap));

static_assert(sizeof(diskio::StoragePropertyQuery) == sizeof(STORAGE_PROPERTY_QUERY));
// The descriptor query is sent as all zeros, which selects the right property and query type only
// while both values are 0.
static_assert(StorageDeviceProperty == 0 && PropertyStandardQuery == 0);

static_assert(sizeof(diskio::StorageDeviceDescriptor) == sizeof(STORAGE_DEVICE_DESCRIPTOR));
static_assert(offsetof(diskio::StorageDeviceDescriptor, vendorIdOffset)
              == offsetof(STORAGE_DEVICE_DESCRIPTOR, VendorIdOffset));
static_assert(offsetof(diskio::StorageDeviceDescriptor, serialNumberOffset)
              == offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset));
static_assert(offsetof(diskio::StorageDeviceDescriptor, busType) == offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType));

namespace {

// The two enumerations are unrelated types, so both are brought to the same integer type before
// comparing.
constexpr bool sameBusType(diskio::StorageBusType ours, STORAGE_BUS_TYPE system)
{
    return std::uint32_t(ours) == std::uint32_t(system);
}

} // namespace

static_assert(sameBusType(diskio::busTypeUnknown, BusTypeUnknown) && sameBusType(diskio::busTypeScsi, BusTypeScsi)
              && sameBusType(diskio::busTypeUsb, BusTypeUsb) && sameBusType(diskio::busTypeSata, BusTypeSata)
              && sameBusType(diskio::busTypeNvme, BusTypeNvme));

namespace {

HANDLE systemHandle(DeviceIo::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

DeviceIo::Handle DeviceIoWindows::open(const QByteArray &path, std::uint32_t access, std::uint32_t share,
                                       std::uint32_t disposition)
{
    const HANDLE handle = CreateFileA(path.constData(), access, share, nullptr, disposition, 0, nullptr);
    // Mapped explicitly, so callers need to test for invalidHandle only.
    return handle == INVALID_HANDLE_VALUE ? invalidHandle : reinterpret_cast<Handle>(handle);
}

int DeviceIoWindows::control(Handle handle, std::uint32_t code, QByteArrayView input, QByteArray &answer)
{
    // Windows requires this pointer when no overlapped structure is given. The count is not passed
    // on, and the answer keeps its offered size however few bytes were written.
    DWORD returned = 0;
    // The system only reads the input buffer of these requests.
    return DeviceIoControl(systemHandle(handle), code, const_cast<char *>(input.data()), DWORD(input.size()),
                           answer.data(), DWORD(answer.size()), &returned, nullptr);
}

void DeviceIoWindows::close(Handle handle)
{
    CloseHandle(systemHandle(handle));
}
