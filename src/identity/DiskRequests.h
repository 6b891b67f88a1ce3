#pragma once

#include <QByteArray>

#include <bit>
#include <cstdint>

// Request and answer records of the disk queries, byte for byte as the Windows drivers read them.
static_assert(std::endian::native == std::endian::little, "the records are little-endian layouts");

namespace diskio {

constexpr std::uint32_t smartGetVersion = 0x00074080;
constexpr std::uint32_t smartReceiveDriveData = 0x0007C088;
constexpr std::uint32_t scsiMiniport = 0x0004D008;
constexpr std::uint32_t scsiMiniportIdentify = 0x001B0501;
constexpr std::uint32_t storageQueryProperty = 0x002D1400;

constexpr std::uint8_t identifyDevice = 0xEC;
constexpr std::uint8_t identifyPacketDevice = 0xA1;

#pragma pack(push, 1)

struct IdeRegisters {
    std::uint8_t features;
    std::uint8_t sectorCount;
    std::uint8_t sectorNumber;
    std::uint8_t cylinderLow;
    std::uint8_t cylinderHigh;
    std::uint8_t driveHead;
    std::uint8_t command;
    std::uint8_t reserved;
};
static_assert(sizeof(IdeRegisters) == 8);

// SENDCMDINPARAMS; its one-byte buffer is not sent.
struct SendCommandInParams {
    std::uint32_t bufferSize;
    IdeRegisters registers;
    std::uint8_t driveNumber;
    std::uint8_t reserved[3];
    std::uint32_t reservedWords[4];
    std::uint8_t buffer[1];
};
static_assert(sizeof(SendCommandInParams) == 33);
constexpr qsizetype sendCommandSentSize = sizeof(SendCommandInParams) - 1;

// SRB_IO_CONTROL, followed in the request by a SendCommandInParams.
struct SrbIoControl {
    std::uint32_t headerLength;
    char signature[8];
    std::uint32_t timeout;
    std::uint32_t controlCode;
    std::uint32_t returnCode;
    std::uint32_t length;
};
static_assert(sizeof(SrbIoControl) == 28);

// GETVERSIONINPARAMS, the answer of a SMART version request.
struct GetVersionInParams {
    std::uint8_t version;
    std::uint8_t revision;
    std::uint8_t reserved;
    std::uint8_t ideDeviceMap;
    std::uint32_t capabilities;
    std::uint32_t reservedWords[4];
};
static_assert(sizeof(GetVersionInParams) == 24);

// STORAGE_PROPERTY_QUERY with its natural padding.
struct StoragePropertyQuery {
    std::uint32_t propertyId;
    std::uint32_t queryType;
    std::uint8_t additionalParameters[1];
    std::uint8_t padding[3];
};
static_assert(sizeof(StoragePropertyQuery) == 12);

// STORAGE_DEVICE_DESCRIPTOR, the head of the storage descriptor answer; its strings follow it.
struct StorageDeviceDescriptor {
    std::uint32_t version;
    std::uint32_t size;
    std::uint8_t deviceType;
    std::uint8_t deviceTypeModifier;
    std::uint8_t removableMedia;
    std::uint8_t commandQueueing;
    std::uint32_t vendorIdOffset;
    std::uint32_t productIdOffset;
    std::uint32_t productRevisionOffset;
    std::uint32_t serialNumberOffset;
    std::uint32_t busType;
    std::uint32_t rawPropertiesLength;
    std::uint8_t rawDeviceProperties[1];
    std::uint8_t padding[3];
};
static_assert(sizeof(StorageDeviceDescriptor) == 40);

#pragma pack(pop)

// STORAGE_BUS_TYPE values.
enum StorageBusType : std::uint32_t {
    busTypeUnknown = 0x00,
    busTypeScsi = 0x01,
    busTypeUsb = 0x07,
    busTypeSata = 0x0B,
    busTypeNvme = 0x11,
};

// Answer buffer sizes and where the IDENTIFY data starts in them.
constexpr qsizetype smartAnswerSize = 544;
constexpr qsizetype scsiAnswerSize = 572;
constexpr qsizetype smartVsdAnswerSize = 528;
constexpr qsizetype descriptorSize = 1024;
constexpr qsizetype smartDataOffset = 16;
constexpr qsizetype scsiDataOffset = 44;

// The 32 bytes of an IDENTIFY request for drive n.
QByteArray identifyRequest(int drive, std::uint8_t command);
// The 60 bytes of the SCSI-miniport IDENTIFY request for drive n.
QByteArray miniportIdentifyRequest(int drive);
// The 12 zero bytes that ask for the storage device descriptor.
QByteArray storageDescriptorQuery();

} // namespace diskio
