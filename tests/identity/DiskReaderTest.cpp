/*
 * Checks how the identify block and the storage descriptor are read, using a scripted fake in
 * place of real devices. Each case states which devices open and what each request returns, then
 * compares the result with the exact opens, request bytes and buffer sizes the fake recorded. The
 * Windows version picks the route: physical drive with the SCSI port as a fallback, or SMARTVSD
 * alone. The routes treat failed requests differently, and much of the table pins down those
 * differences. Expected bytes are written out here, so a changed request layout shows up as a
 * failure.
 */
#include "FakeDeviceIo.h"
#include "IdentifyData.h"

#include "identity/DiskReader.h"

#include <gtest/gtest.h>

namespace {

using Answer = FakeDeviceIo::Answer;
using Open = FakeDeviceIo::Open;

constexpr std::uint32_t getVersion = 0x00074080;
constexpr std::uint32_t receiveDriveData = 0x0007C088;
constexpr std::uint32_t miniport = 0x0004D008;
constexpr std::uint32_t queryProperty = 0x002D1400;

// Spelling counts, since recorded opens are compared byte for byte: the identify route uses
// capitals, the descriptor read further down "PhysicalDrive0".
const QByteArray physicalDrive0 = "\\\\.\\PHYSICALDRIVE0";
const QByteArray scsiPort0 = "\\\\.\\SCSI0:";
const QByteArray smartVsd = "\\\\.\\SMARTVSD";

// After the path come access, share mode and creation mode. 0xC0000000 is generic read plus write,
// and 3, 3 means shared reading and writing of an existing device; SMARTVSD is opened with no
// access, no sharing and create-new.
const Open physicalDriveOpen{physicalDrive0, 0xC0000000, 3, 3};
const Open scsiPortOpen{scsiPort0, 0xC0000000, 3, 3};
const Open smartVsdOpen{smartVsd, 0, 0, 1};

// SENDCMDINPARAMS without its buffer byte: 512-byte transfer, one sector, drive head, command.
QByteArray identifyCommand(const char *driveHeadAndCommand)
{
    // The hex part is 16 bytes and 16 zeros follow, 32 in all. Numbers are little-endian, so
    // 00020000 is 512.
    return QByteArray::fromHex(QByteArray("00020000"
                                          "0001010000")
                               + driveHeadAndCommand
                               + "00"
                                 "00"
                                 "000000")
           + QByteArray(16, '\0');
}
// The first byte picks the drive head, A0 for drive 0 and B0 for drive 1; the second is the
// command, EC for IDENTIFY DEVICE and A1 for IDENTIFY PACKET DEVICE. This constant must stay above
// miniportIdentify, which copies it while the globals are built in order of definition.
const QByteArray identify = identifyCommand("A0EC");
const QByteArray identifyPacket = identifyCommand("A0A1");
// A 28-byte header in front of the same 32-byte command. Its first field is its own length, 1C =
// 28, and its last the length of the data after it, 0x220 = 544; together they make the 572-byte
// answer buffer.
const QByteArray miniportIdentify = QByteArray::fromHex("1C000000"
                                                        "534353494449534B"
                                                        "02000000"
                                                        "01051B00"
                                                        "00000000"
                                                        "20020000")
                                    + identify;

QByteArray versionAnswer(char deviceMap)
{
    // Byte 3 is the device map, which decides the first command sent: 0 leads to the packet
    // identify, 1 to the plain one.
    QByteArray answer(24, '\0');
    answer[3] = deviceMap;
    return answer;
}

IdentifyData someDisk()
{
    // Words 0 and 127 are the two ends of the 256-byte block. With both nonzero, a copy that
    // starts late or stops early is noticed.
    return exampleDisk().words({{0, 0x0040}, {127, 0xBEEF}});
}
const QByteArray diskBlock = someDisk().block();
const QByteArray otherBlock = IdentifyData().words({{1, 7}}).block();
// The SMART answer has 16 bytes before the IDENTIFY data. The SCSI answer below has 44, the
// 28-byte miniport header and then the same 16.
const QByteArray smartAnswer = QByteArray(16, '\0') + someDisk().bytes();
const QByteArray otherSmartAnswer = QByteArray(16, '\0') + IdentifyData().words({{1, 7}}).bytes();
const QByteArray scsiAnswer = QByteArray(44, '\0') + someDisk().bytes();
const QByteArray zeroBlock(256, '\0');

WindowsVersion nt(std::uint32_t major, std::uint32_t minor)
{
    return {WindowsVersion::Family::Nt, major, minor, {}};
}
// The 9x family is told apart by three values in place of a version number, so major and minor
// stay 0.
WindowsVersion nineX(std::array<std::uint32_t, 3> threadBlockValues)
{
    return {WindowsVersion::Family::NineX, 0, 0, threadBlockValues};
}

TEST(WindowsVersionCode, FollowsTheVersionTable)
{
    // On 9x the code is the position of the first value that equals 0x00530000 exactly, so three
    // matches give 1 and 0x00530001 gives 0. On NT only the listed versions have a code: 6.1 gives
    // 9, while 6.2 and 10.0 give 0, which sends them to SMARTVSD in the route test.
    const struct {
        WindowsVersion version;
        int code;
    } cases[] = {
        {nt(3, 51), 4},
        {nt(4, 0), 4},
        {nt(5, 0), 5},
        {nt(5, 1), 6},
        {nt(5, 2), 7},
        {nt(5, 3), 0},
        {nt(6, 0), 8},
        {nt(6, 1), 9},
        {nt(6, 2), 0},
        {nt(6, 3), 0},
        {nt(10, 0), 0},
        {nineX({0x00530000, 0, 0}), 1},
        {nineX({0, 0x00530000, 0}), 2},
        {nineX({0, 0, 0x00530000}), 3},
        {nineX({0x00530000, 0x00530000, 0x00530000}), 1},
        {nineX({0x00530001, 0, 0}), 0},
        {WindowsVersion{}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowsVersionCode(c.version), c.code) << "major " << c.version.major << " minor " << c.version.minor;
}

struct ExpectedRequest {
    std::uint32_t code;
    QByteArray input;
    qsizetype answerSize;
};

// One scripted run and its expected trace. Answers are listed per request code and used in order,
// each with a return value and the bytes written. A code with no answers stands for a request that
// fails and writes nothing.
struct RouteCase {
    const char *name;
    WindowsVersion version;
    int drive;
    QSet<QByteArray> openable;
    QMap<std::uint32_t, QList<Answer>> answers;
    QList<Open> opens;
    QList<ExpectedRequest> requests;
    QByteArray block;
};

// Only a physical drive that doesn't open leads to the SCSI port; a failed version request ends
// with zeros even if that port would open. A failed read on the physical drive is sent once more,
// as IDENTIFY DEVICE whatever the first command was.
TEST(ReadIdentifyBlock, TakesTheRouteTheVersionCallsFor)
{
    // The physical-drive route copies its buffer whatever the reads returned, while the SCSI and
    // SMARTVSD routes copy only after success. Both reads share one buffer: if the first writes a
    // full answer and the second only 16 + 2 bytes ending in 0700, the block starts with 0700 and
    // keeps the first answer from its third byte on.
    const RouteCase cases[] = {
        {"6.1: physical drive, device map set, IDENTIFY DEVICE",
         nt(6, 1),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(1)}}}, {receiveDriveData, {{1, smartAnswer}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identify, 544}},
         diskBlock},
        {"4.0: physical drive, device map 0, IDENTIFY PACKET DEVICE",
         nt(4, 0),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(0)}}}, {receiveDriveData, {{1, smartAnswer}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identifyPacket, 544}},
         diskBlock},
        {"a failed packet identify is sent once more as IDENTIFY DEVICE",
         nt(5, 1),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(0)}}}, {receiveDriveData, {{0, {}}, {1, smartAnswer}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identifyPacket, 544}, {receiveDriveData, identify, 544}},
         diskBlock},
        {"the answer is copied whatever both reads returned",
         nt(5, 2),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(1)}}}, {receiveDriveData, {{0, otherSmartAnswer}, {0, smartAnswer}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identify, 544}, {receiveDriveData, identify, 544}},
         diskBlock},
        {"two failed reads that wrote nothing give zeros",
         nt(6, 0),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(1)}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identify, 544}, {receiveDriveData, identify, 544}},
         zeroBlock},
        {"the second read writes into the first read's buffer",
         nt(6, 0),
         0,
         {physicalDrive0},
         {{getVersion, {{1, versionAnswer(1)}}},
          {receiveDriveData, {{0, smartAnswer}, {0, QByteArray(16, '\0') + QByteArray::fromHex("0700")}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}, {receiveDriveData, identify, 544}, {receiveDriveData, identify, 544}},
         QByteArray::fromHex("0700") + diskBlock.mid(2)},
        {"a failed version request ends with zeros, no SCSI port",
         nt(6, 1),
         0,
         {physicalDrive0, scsiPort0},
         {{receiveDriveData, {{1, smartAnswer}}}, {miniport, {{1, scsiAnswer}}}},
         {physicalDriveOpen},
         {{getVersion, {}, 24}},
         zeroBlock},
        {"a drive that does not open falls to the SCSI port",
         nt(6, 1),
         0,
         {scsiPort0},
         {{miniport, {{1, scsiAnswer}}}},
         {physicalDriveOpen, scsiPortOpen},
         {{miniport, miniportIdentify, 572}},
         diskBlock},
        {"a failed SCSI request copies nothing",
         nt(5, 0),
         0,
         {scsiPort0},
         {{miniport, {{0, scsiAnswer}}}},
         {physicalDriveOpen, scsiPortOpen},
         {{miniport, miniportIdentify, 572}},
         zeroBlock},
        {"neither device opens", nt(6, 1), 0, {}, {}, {physicalDriveOpen, scsiPortOpen}, {}, zeroBlock},
        {"6.2: SMARTVSD",
         nt(6, 2),
         0,
         {smartVsd, physicalDrive0},
         {{receiveDriveData, {{1, smartAnswer}}}},
         {smartVsdOpen},
         {{receiveDriveData, identify, 528}},
         diskBlock},
        {"9x: SMARTVSD",
         nineX({0, 0x00530000, 0}),
         0,
         {smartVsd},
         {{receiveDriveData, {{1, smartAnswer}}}},
         {smartVsdOpen},
         {{receiveDriveData, identify, 528}},
         diskBlock},
        {"a failed SMARTVSD request copies nothing",
         nt(10, 0),
         0,
         {smartVsd},
         {{receiveDriveData, {{0, smartAnswer}}}},
         {smartVsdOpen},
         {{receiveDriveData, identify, 528}},
         zeroBlock},
        {"no SMARTVSD device", nt(10, 0), 0, {physicalDrive0}, {}, {smartVsdOpen}, {}, zeroBlock},
        {"an odd drive number selects the second drive head",
         nt(6, 1),
         1,
         {"\\\\.\\PHYSICALDRIVE1"},
         {{getVersion, {{1, versionAnswer(1)}}}, {receiveDriveData, {{1, smartAnswer}}}},
         {{"\\\\.\\PHYSICALDRIVE1", 0xC0000000, 3, 3}},
         {{getVersion, {}, 24}, {receiveDriveData, identifyCommand("B0EC"), 544}},
         diskBlock},
        {"the SCSI port of drive 1",
         nt(6, 1),
         1,
         {"\\\\.\\SCSI1:"},
         {{miniport, {{1, scsiAnswer}}}},
         {{"\\\\.\\PHYSICALDRIVE1", 0xC0000000, 3, 3}, {"\\\\.\\SCSI1:", 0xC0000000, 3, 3}},
         {{miniport, miniportIdentify.left(28) + identifyCommand("B0EC"), 572}},
         diskBlock},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, so recorded opens and requests don't carry over.
        FakeDeviceIo io;
        io.openable = c.openable;
        io.answers = c.answers;

        const IdentifyBlock block = readIdentifyBlock(io, c.version, c.drive);

        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block.bytes.data()), 256).toHex(), c.block.toHex());
        // The order counts too: SCSI0 may appear only after the attempt on PHYSICALDRIVE0.
        EXPECT_EQ(io.opens, c.opens);
        // Stops here on a mismatch, because the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(io.requests.size(), c.requests.size());
        for (qsizetype i = 0; i < c.requests.size(); ++i) {
            EXPECT_EQ(io.requests[i].code, c.requests[i].code) << "request " << i;
            EXPECT_EQ(io.requests[i].input.toHex(), c.requests[i].input.toHex()) << "request " << i;
            EXPECT_EQ(io.requests[i].answerSize, c.requests[i].answerSize) << "request " << i;
        }
        // Holds for failed requests too, so early exits must also close the device.
        EXPECT_EQ(io.openHandles, 0) << "every device is closed";
    }
}

TEST(IdentifyText, RestoresTheCharacterOrderAndDropsEverySpace)
{
    // Characters are stored swapped in pairs, so XE NS A- B1 reads EX SN -A 1B. The last row has
    // an explicit length of 6 to include the literal's closing NUL. Swapped, it is A B D NUL NUL
    // C, and the text ends at the first NUL: ABD, without the C.
    const struct {
        QByteArray field;
        QByteArray text;
    } cases[] = {
        {"      XENSA-B1-23C4D", "EXSN-A1B2-C3D4"},
        {IdentifyData().text(0, QByteArray("EXAMPLE DISK 500GB").leftJustified(40, ' ')).bytes().left(40),
         "EXAMPLEDISK500GB"},
        {QByteArray(20, '\0'), ""},
        {QByteArray("BA\0DC", 6), "ABD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(identifyText(c.field), c.text) << c.field.toHex().constData();
}

TEST(ReadStorageDescriptor, SucceedsOnlyWhenTheRequestReturnsOne)
{
    // Only 17 bytes although its size field says 0x60 = 96. The reader must return the full
    // 1024-byte buffer, here with 1007 zeros at the end, and not cut it to the stated size.
    const QByteArray descriptor = QByteArray::fromHex("2800000060000000") + QByteArray("ATA\0Model", 9);
    // Success means a return value of exactly 1. The row with 2 would pass under a plain nonzero
    // test.
    const struct {
        const char *name;
        bool opens;
        QList<Answer> answers;
        bool succeeds;
    } cases[] = {
        {"request returns 1", true, {{1, descriptor}}, true},
        {"request returns 0", true, {{0, descriptor}}, false},
        {"request returns another true value", true, {{2, descriptor}}, false},
        {"drive does not open", false, {{1, descriptor}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDeviceIo io;
        if (c.opens)
            io.openable = {"\\\\.\\PhysicalDrive0"};
        io.answers[queryProperty] = c.answers;

        const std::optional<QByteArray> answer = readStorageDescriptor(io);

        ASSERT_EQ(answer.has_value(), c.succeeds);
        if (answer) {
            EXPECT_EQ(*answer, descriptor + QByteArray(1024 - descriptor.size(), '\0'));
        }
        // A single open with access 0 in each row, so a drive that can't be opened leads to no
        // second attempt and no other device.
        EXPECT_EQ(io.opens, (QList<Open>{{"\\\\.\\PhysicalDrive0", 0, 3, 3}}));
        if (c.opens) {
            ASSERT_EQ(io.requests.size(), 1);
            EXPECT_EQ(io.requests[0].code, queryProperty);
            // Twelve zero bytes ask for the device property; the Linux device layer refuses the
            // same request when the first byte is 1.
            EXPECT_EQ(io.requests[0].input, QByteArray(12, '\0'));
            EXPECT_EQ(io.requests[0].answerSize, 1024);
        }
        EXPECT_EQ(io.openHandles, 0);
    }
}

} // namespace
