/*
 * Builds request bytes by filling zero-initialised records and copying their memory, so a field
 * not set here is sent as zero. The miniport request is a header with an ordinary IDENTIFY request
 * appended.
 */
#include "identity/DiskRequests.h"

#include <cstring>

namespace diskio {

namespace {

template<typename Record> QByteArray bytesOf(const Record &record, qsizetype size = sizeof(Record))
{
    return QByteArray(reinterpret_cast<const char *>(&record), size);
}

} // namespace

QByteArray identifyRequest(int drive, std::uint8_t command)
{
    SendCommandInParams request{};
    request.bufferSize = 512;
    request.registers.sectorCount = 1;
    request.registers.sectorNumber = 1;
    // Bit 4 selects the second device of an ATA pair, so drives 0 and 2 send identical bytes.
    request.registers.driveHead = drive % 2 == 0 ? 0xA0 : 0xB0;
    request.registers.command = command;
    return bytesOf(request, sendCommandSentSize);
}

QByteArray miniportIdentifyRequest(int drive)
{
    SrbIoControl header{};
    header.headerLength = sizeof(SrbIoControl);
    // Exactly eight characters; the field has no room for a terminating zero.
    std::memcpy(header.signature, "SCSIDISK", sizeof header.signature);
    header.timeout = 2;
    header.controlCode = scsiMiniportIdentify;
    header.length = smartAnswerSize;
    return bytesOf(header) + identifyRequest(drive, identifyDevice);
}

QByteArray storageDescriptorQuery()
{
    return bytesOf(StoragePropertyQuery{});
}

} // namespace diskio
