#include "FakeDeviceIo.h"
#include "IdentifyData.h"

#include "identity/MachineCode.h"
#include "identity/TextDigest.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t getVersion = 0x00074080;
constexpr std::uint32_t receiveDriveData = 0x0007C088;
constexpr std::uint32_t queryProperty = 0x002D1400;
const QByteArray exampleCpu = "178BFBFF00A20F12";

// A computer whose platform signature is given, whose first drive answers with the IDENTIFY
// data (when there is any), and whose storage descriptor is the given bytes (when there are any).
struct FakeComputer {
    FakeComputer(std::uint32_t signature, const std::optional<QByteArray> &identify,
                 const std::optional<QByteArray> &descriptor)
        : signature(signature)
    {
        if (identify) {
            io.openable.insert("\\\\.\\PHYSICALDRIVE0");
            QByteArray version(24, '\0');
            version[3] = 1;
            io.answers[getVersion] = {{1, version}};
            io.answers[receiveDriveData] = {{1, QByteArray(16, '\0') + *identify}};
        }
        if (descriptor) {
            io.openable.insert("\\\\.\\PhysicalDrive0");
            io.answers[queryProperty] = {{1, *descriptor}};
        }
    }
    IdentitySources sources()
    {
        return {
            .cpuText = [] { return exampleCpu; },
            .diskSignature = [this] { return signature; },
            .windowsVersion = [] { return WindowsVersion{WindowsVersion::Family::Nt, 6, 1, {}}; },
            .deviceIo = &io,
        };
    }
    bool descriptorRead() const
    {
        return std::any_of(io.opens.begin(), io.opens.end(),
                           [](const FakeDeviceIo::Open &open) { return open.path == "\\\\.\\PhysicalDrive0"; });
    }

    std::uint32_t signature;
    FakeDeviceIo io;
};

TEST(MachineCode, WorkedExamples)
{
    // The expected numbers are words 1, 3, 6 and 21 summed and multiplied by 65536, plus the sum
    // of the text words. For the example disk that is (16383 + 16 + 63) * 65536 = 1078853632, plus
    // 432015, which gives 1079285647. In the modulo case 32767 + 32767 + 16 + 63 = 65613 leaves
    // 78, and 78 * 65536 = 5111808.
    const struct {
        const char *name;
        std::optional<QByteArray> identify;
        std::int32_t diskNumber;
        QByteArray code;
    } cases[] = {
        {"a readable disk", exampleDisk().bytes(), 1079285647, "5E8084F551CF60B9"},
        {"a negative number", IdentifyData().words({{1, 0x8000}, {10, 0x4142}}).bytes(), -2147466942,
         "FFA6AC2C4FD7F086"},
        {"the modulo-65535 rule", IdentifyData().words({{1, 32767}, {3, 32767}, {6, 16}, {21, 63}}).bytes(), 5111808,
         "AD93C9998C52BEDC"},
        {"nothing readable", std::nullopt, 0, "711579ADB05E344B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeComputer computer(0, c.identify, std::nullopt);
        EXPECT_EQ(diskNumber(computer.sources(), 0), c.diskNumber);
        // A second computer, because diskNumber() has used up the answers of the first.
        FakeComputer same(0, c.identify, std::nullopt);
        EXPECT_EQ(machineCode(same.sources()), c.code);
        EXPECT_EQ(same.io.openHandles, 0);
    }
}

TEST(MachineCode, ReadsTheSerialAndModelTextsFromTheBlock)
{
    FakeComputer computer(0, exampleDisk().bytes(), std::nullopt);
    QByteArray serial, model;
    EXPECT_EQ(diskNumber(computer.sources(), 0, &serial, &model), 1079285647);
    // Both texts come back without spaces: the serial loses its six leading ones, the model its
    // padding and the two between its words.
    EXPECT_EQ(serial, "EXSN-A1B2-C3D4");
    EXPECT_EQ(model, "EXAMPLEDISK500GB");
}

TEST(MachineCode, UsesANonZeroPlatformSignatureUnchanged)
{
    const struct {
        std::uint32_t signature;
        std::int32_t number;
    } cases[] = {{7, 7}, {0xFFFFFFF0u, -16}, {1079285647, 1079285647}};
    for (const auto &c : cases) {
        FakeComputer computer(c.signature, exampleDisk().bytes(), QByteArray(1024, '\0'));
        QByteArray serial = "kept", model = "kept";
        EXPECT_EQ(diskNumber(computer.sources(), 0, &serial, &model), c.number);
        EXPECT_TRUE(computer.io.opens.isEmpty()) << "no device is opened";
        EXPECT_EQ(serial, "kept");
        EXPECT_EQ(model, "kept");
    }
    FakeComputer seven(7, std::nullopt, std::nullopt);
    EXPECT_EQ(machineCode(seven.sources()), md5Text(exampleCpu + "7", false, true, true));
}

TEST(MachineCode, NumbersFromTheBlockAndTheirShortFormFallback)
{
    const QByteArray digits = QByteArray("123456789").leftJustified(1024, '\0');
    const QByteArray zeros(1024, '\0');
    // A number's length is that of its decimal text, minus sign included: 65, 99, -6 and -1 are
    // short and give way to the descriptor, while 100 and -10 stay. From 2^32 on, a part above
    // 65535 is reduced but 65535 itself is kept: the parts 65535 and 65536 become 65535 and 1, or
    // 0xFFFF0001, which is -65535.
    const struct {
        const char *name;
        IdentifyData block;
        std::optional<QByteArray> descriptor;
        bool descriptorRead;
        std::int32_t number;
    } cases[] = {
        {"two digits of real data", IdentifyData().words({{10, 0x0041}}), digits, true, 1530949404},
        {"a checksum of 2^31 or more is negative", IdentifyData().words({{10, 0x0041}}), zeros, true, -273305810},
        {"minus six", IdentifyData().words({{1, 0xFFFF}, {10, 0xFFFA}}), digits, true, 1530949404},
        {"ninety-nine", IdentifyData().words({{10, 99}}), digits, true, 1530949404},
        {"a short number and no descriptor give 0", IdentifyData().words({{10, 0x0041}}), std::nullopt, true, 0},
        {"three digits stay", IdentifyData().words({{10, 100}}), digits, false, 100},
        {"minus ten stays", IdentifyData().words({{1, 0xFFFF}, {10, 0xFFF6}}), digits, false, -10},
        {"above 2^32 both parts are reduced modulo 65535",
         IdentifyData().words({{1, 32767}, {3, 32767}, {6, 16}, {21, 63}, {10, 0xFFFF}, {11, 1}}), digits, false,
         5111809},
        {"just above 2^32", IdentifyData().words({{1, 32767}, {3, 32767}, {6, 1}, {10, 0xFFFF}, {11, 1}}), digits,
         false, -65535},
        {"2^32 - 1 is minus one, a short number", IdentifyData().words({{1, 32767}, {3, 32767}, {6, 1}, {10, 0xFFFF}}),
         digits, true, 1530949404},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeComputer computer(0, c.block.bytes(), c.descriptor);
        EXPECT_EQ(diskNumber(computer.sources(), 0), c.number);
        EXPECT_EQ(computer.descriptorRead(), c.descriptorRead);
    }
    // Without a block the number is 0, which is short too, so the descriptor's checksum goes into
    // the code, minus sign included.
    FakeComputer negative(0, std::nullopt, zeros);
    EXPECT_EQ(machineCode(negative.sources()), md5Text(exampleCpu + "-273305810", false, true, true));
}

TEST(MachineCode, DescriptorChecksumIsTheStandardCrc32)
{
    EXPECT_EQ(signedCrc32("123456789"), -873187034); // 0xCBF43926
    EXPECT_EQ(signedCrc32(""), 0);
}

TEST(CpuText, WritesEdxThenEaxAsEightHexDigitsEach)
{
    EXPECT_EQ(cpuText(0x178BFBFF, 0x00A20F12), "178BFBFF00A20F12");
    EXPECT_EQ(cpuText(0x0000ABCD, 0x00000F12), "0000ABCD00000F12");
    EXPECT_EQ(cpuText(0, 0), "0000000000000000");
    // The processor running the test can be any, so only the form is checked. fromHex() skips
    // characters that are not hex digits, so the round trip fails if there is one.
    const QByteArray own = cpuText();
    EXPECT_EQ(own.size(), 16);
    EXPECT_EQ(own, own.toUpper());
    EXPECT_EQ(QByteArray::fromHex(own).toHex().toUpper(), own);
}

} // namespace
