// The disk identity as the devices answer it: the fake device opens the chosen paths and answers
// each request code with the input's bytes in turn, and the machine code is made from whatever the
// routes read (IDENTIFY data, storage descriptor). The disk's own strings also go into a storage
// descriptor, and the input's tail is read as the kernel's identity data.
#include "FuzzSupport.h"

#include "FakeDeviceIo.h"

#include "identity/DiskReader.h"
#include "identity/DiskRequests.h"
#include "identity/DisksLinux.h"
#include "identity/MachineCode.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The position is the bit number in the openable byte, and the loop that fills io.openable counts
// to 4, so both change together with this list. The first and last paths differ only in letter
// case, yet each has its own bit.
const QByteArray devicePaths[] = {"\\\\.\\PHYSICALDRIVE0", "\\\\.\\SCSI0:", "\\\\.\\SMARTVSD", "\\\\.\\PhysicalDrive0"};
constexpr std::uint32_t requestCodes[] = {diskio::smartGetVersion, diskio::smartReceiveDriveData, diskio::scsiMiniport,
                                          diskio::storageQueryProperty};
const WindowsVersion versions[] = {
    {WindowsVersion::Family::Nt, 6, 1, {}},
    {WindowsVersion::Family::Nt, 5, 1, {}},
    {WindowsVersion::Family::Nt, 4, 0, {}},
    {WindowsVersion::Family::Nt, 10, 0, {}},
    {WindowsVersion::Family::NineX, 0, 0, {0x00530000, 0, 0}},
    {WindowsVersion::Family::NotWindows, 0, 0, {}},
};
// Counts the answers for all request codes together, not for each code.
constexpr int answerLimit = 12;

// The text may end before the limit, since the provider stops at a backslash followed by another
// character. It can hold zero bytes, which is why the size is passed along.
QByteArray consumeText(FuzzedDataProvider &input, std::size_t limit)
{
    const std::string text = input.ConsumeRandomLengthString(limit);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Returns fewer than count bytes when the input runs out.
QByteArray consumeBytes(FuzzedDataProvider &input, std::size_t count)
{
    const std::vector<char> bytes = input.ConsumeBytes<char>(count);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void requireIdentifyText(const QByteArray &text)
{
    require(!text.contains(' ') && !text.contains('\0'), "IDENTIFY texts hold no spaces and end at a zero byte");
}

// The descriptor made from the disk's strings: the head, then each string that fits, zero-ended.
void requireDescriptor(const DiskIdentity &identity)
{
    const QByteArray descriptor = storageDeviceDescriptor(identity);
    // Has to come before the memcpy, which reads the head from these bytes without a check of its
    // own.
    require(descriptor.size() == diskio::descriptorSize, "the descriptor answer is 1024 bytes");
    diskio::StorageDeviceDescriptor head;
    std::memcpy(&head, descriptor.constData(), sizeof head);
    require(head.size >= sizeof head && head.size <= std::uint32_t(descriptor.size()), "the descriptor's size fits");
    const std::pair<std::uint32_t, QByteArray> strings[] = {{head.vendorIdOffset, identity.vendor},
                                                            {head.productIdOffset, identity.model},
                                                            {head.productRevisionOffset, identity.revision},
                                                            {head.serialNumberOffset, identity.serial}};
    for (const auto &[offset, text] : strings) {
        // Offset 0 marks a string that was left out, so there is nothing to compare.
        if (offset == 0)
            continue;
        // The text itself must end within head.size: 5 bytes at offset 100 need a size of at least
        // 105. The next check covers the ending zero, because mid() stops at the end of the array
        // and a missing zero makes the two sides differ.
        require(offset >= sizeof head && offset + text.size() < head.size + 1, "a string lies inside the descriptor");
        require(descriptor.mid(offset, text.size() + 1) == text + '\0', "a string is placed whole and zero-ended");
    }
}

} // namespace

// The order of the Consume calls is the input format: moving or adding one gives saved inputs
// another meaning. Integers are taken from the end of the data, strings and byte runs from the
// front.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto openable = input.ConsumeIntegral<std::uint8_t>();
    const WindowsVersion version = input.PickValueInArray(versions);
    // A single bit decides for zero, which a free 32-bit value would hardly ever hit.
    const std::uint32_t signature = input.ConsumeBool() ? input.ConsumeIntegral<std::uint32_t>() : 0;

    DiskIdentity identity;
    // At their limits the four texts and their ending zeros take 932 of the descriptor's 1024
    // bytes.
    identity.vendor = consumeText(input, 64);
    identity.model = consumeText(input, 400);
    identity.revision = consumeText(input, 64);
    identity.serial = consumeText(input, 400);
    identity.deviceType = input.ConsumeIntegral<std::uint8_t>();
    identity.removable = input.ConsumeBool();
    identity.busType = input.ConsumeIntegral<std::uint32_t>();
    requireDescriptor(identity);

    // Taken before the answers, whose loop may use up all the remaining input.
    const QByteArray kernelIdentity = consumeBytes(input, input.ConsumeIntegralInRange<std::size_t>(0, 512));

    FakeDeviceIo io;
    // An openable value of 5 has bits 0 and 2 set and opens PHYSICALDRIVE0 and SMARTVSD; the upper
    // four bits are ignored.
    for (int i = 0; i < 4; ++i) {
        if (openable & (1 << i))
            io.openable.insert(devicePaths[i]);
    }
    for (int i = 0; i < answerLimit && input.remaining_bytes() > 0; ++i) {
        const std::uint32_t code = input.PickValueInArray(requestCodes);
        const int result = input.ConsumeIntegralInRange(-1, 2);
        // Answers for the same code queue up in the order drawn. Up to 1100 bytes allows answers
        // longer than a 1024-byte descriptor as well as empty ones.
        io.answers[code].append({result, consumeBytes(input, input.ConsumeIntegralInRange<std::size_t>(0, 1100))});
    }
    // A copy to restore before each later route, so that all of them start from the same answers.
    // The sources point at io itself, so a restored list reaches them without rebuilding.
    const QMap<std::uint32_t, QList<FakeDeviceIo::Answer>> answers = io.answers;

    IdentitySources sources{
        .cpuText = [] { return QByteArrayLiteral("178BFBFF00A20F12"); },
        .diskSignature = [signature] { return signature; },
        .windowsVersion = [version] { return version; },
        .deviceIo = &io,
    };
    QByteArray serial;
    QByteArray model;
    diskNumber(sources, 0, &serial, &model);
    requireIdentifyText(serial);
    requireIdentifyText(model);
    // Checked after each route, so a handle left open is noticed at the route that opened it.
    require(io.openHandles == 0, "every device opened is closed");

    io.answers = answers;
    const QByteArray code = machineCode(sources);
    require(code.size() == 16
                && std::all_of(code.begin(), code.end(), [](char c) { return std::isxdigit(c) && !std::islower(c); }),
            "the machine code is 16 upper-case hexadecimal characters");
    require(io.openHandles == 0, "every device opened is closed");

    io.answers = answers;
    const std::optional<QByteArray> descriptor = readStorageDescriptor(io);
    // Reading no descriptor is a valid outcome; one that is returned must have the full size.
    require(!descriptor || descriptor->size() == diskio::descriptorSize, "a descriptor read is 1024 bytes");
    require(io.openHandles == 0, "every device opened is closed");

    const IdentifyBlock kernelBlock = identifyBlockFromKernel(kernelIdentity);
    // The result is dropped: the call only has to get through any block, including one made from
    // short or empty data.
    identifySignature(kernelBlock);
    for (const WordRange field : identifyfield::strings)
        requireIdentifyText(identifyText(kernelBlock.words(field)));
    return 0;
}
