#include "identity/MachineCode.h"

#include "identity/PlatformIdentity.h"
#include "identity/TextDigest.h"

#include <zlib.h>

namespace {

std::int32_t numberFromBlock(const IdentifyBlock &block)
{
    const std::int64_t stringSum = identifyStringWordSum(block);
    const std::int64_t geometry = std::int64_t(std::int16_t(block.word(1))) + std::int16_t(block.word(3))
                                  + std::int16_t(block.word(6)) + std::int16_t(block.word(21));
    std::int64_t number = (geometry * 65536) + stringSum;
    if (number > 4294967295LL)
        number = ((geometry - 1) % 65535 + 1) * 65536 + stringSum % 65535;
    return std::int32_t(std::uint32_t(number));
}

std::int32_t descriptorChecksum(DeviceIo &io)
{
    const std::optional<QByteArray> descriptor = readStorageDescriptor(io);
    return descriptor ? signedCrc32(*descriptor) : 0;
}

} // namespace

std::int32_t signedCrc32(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    return std::int32_t(std::uint32_t(crc32(crc32(0, nullptr, 0), data, uInt(bytes.size()))));
}

QByteArray cpuText(std::uint32_t edx, std::uint32_t eax)
{
    // Padding keeps both halves at fixed width: EDX 0x1 and EAX 0xAB give "00000001000000AB".
    return QByteArray::number(edx, 16).toUpper().rightJustified(8, '0')
           + QByteArray::number(eax, 16).toUpper().rightJustified(8, '0');
}

QByteArray cpuText()
{
    const ProcessorSignature own = platformProcessorSignature();
    return cpuText(own.edx, own.eax);
}

std::int32_t diskNumber(const IdentitySources &sources, int drive, QByteArray *serial, QByteArray *model)
{
    if (const std::uint32_t signature = sources.diskSignature())
        return std::int32_t(signature);

    const IdentifyBlock block = readIdentifyBlock(*sources.deviceIo, sources.windowsVersion(), drive);
    if (serial)
        *serial = identifyText(block.words(identifyfield::serial));
    if (model)
        *model = identifyText(block.words(identifyfield::model));

    const std::int32_t number = numberFromBlock(block);
    // The minus sign counts as a character, so -9 to 99 go to the descriptor while -10 is kept. A
    // block of zeros gives 0 and goes there too.
    if (QByteArray::number(number).size() <= 2)
        return descriptorChecksum(*sources.deviceIo);
    return number;
}

QByteArray machineCode(const IdentitySources &sources)
{
    const QByteArray identityText = sources.cpuText() + QByteArray::number(diskNumber(sources, 0));
    return md5Text(identityText, false, true, true);
}

QByteArray platformMachineCode()
{
    const std::unique_ptr<DeviceIo> deviceIo = platformDeviceIo();
    // The sources hold a bare pointer, so the local deviceIo has to stay alive until machineCode
    // returns.
    return machineCode({
        .cpuText = [] { return cpuText(); },
        .diskSignature = platformDiskSignature,
        .windowsVersion = platformWindowsVersion,
        .deviceIo = deviceIo.get(),
    });
}
