/*
 * Runs the Windows device layer and the machine code on the real system, with no fake in between.
 * Since the answers depend on the computer, the tests check relations that hold on any drive, such
 * as sizes, zero filling and repeated results, and expect exact values only under Wine. The Wine
 * test follows the whole fallback: a refused SMART request leads to a zero identify block, a zero
 * signature and finally a number taken from the storage descriptor.
 */
#include "identity/DeviceIoWindows.h"
#include "identity/DiskReader.h"
#include "identity/DiskRequests.h"
#include "identity/MachineCode.h"
#include "identity/PlatformIdentity.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// The device layer against the system's real answers. Where Wine's answers differ from a real
// machine's (no SMART data, one descriptor without strings), the test says which it expects.
namespace {

constexpr std::uint32_t shareReadWrite = DeviceIo::fileShareRead | DeviceIo::fileShareWrite;
constexpr std::uint32_t readWrite = DeviceIo::genericRead | DeviceIo::genericWrite;

bool runningUnderWine()
{
    // Wine's ntdll.dll exports this function and the Windows one doesn't. The library is loaded in
    // every process, so the module handle can be had without loading it.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(DeviceIoWindows, OpensTheFirstPhysicalDriveOnly)
{
    DeviceIoWindows io;
    const DeviceIo::Handle drive = io.open("\\\\.\\PhysicalDrive0", 0, shareReadWrite, DeviceIo::openExisting);
    ASSERT_NE(drive, DeviceIo::invalidHandle);
    io.close(drive);
    EXPECT_EQ(io.open("\\\\.\\PhysicalDrive99", 0, shareReadWrite, DeviceIo::openExisting), DeviceIo::invalidHandle);
    EXPECT_EQ(io.open("\\\\.\\SMARTVSD", 0, 0, DeviceIo::createNew), DeviceIo::invalidHandle)
        << "the SMART driver of the 9x family does not exist on NT";
}

TEST(DeviceIoWindows, StorageDescriptorIsTheSystemsHeadFollowedByUntouchedZeros)
{
    DeviceIoWindows io;
    const std::optional<QByteArray> answer = readStorageDescriptor(io);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), diskio::descriptorSize);
    diskio::StorageDeviceDescriptor head{};
    std::memcpy(&head, answer->constData(), sizeof head);
    EXPECT_EQ(head.version, sizeof head);
    // The lower bound is where the raw properties begin, not sizeof head, because padding at the
    // end of the struct need not count in the reported size.
    ASSERT_GE(head.size, offsetof(diskio::StorageDeviceDescriptor, rawDeviceProperties));
    ASSERT_LE(head.size, std::uint32_t(diskio::descriptorSize));
    // sliced() requires a position within the array, so the upper bound asserted just before must
    // hold first.
    EXPECT_EQ(answer->sliced(head.size), QByteArray(diskio::descriptorSize - head.size, '\0'));
    if (runningUnderWine()) {
        EXPECT_EQ(head.busType, diskio::busTypeScsi);
        EXPECT_EQ(head.serialNumberOffset, 0u);
    }
}

TEST(DeviceIoWindows, UnderWineSmartRequestsFailOnTheOpenedDrive)
{
    if (!runningUnderWine())
        GTEST_SKIP() << "only Wine is known to refuse them; a real drive's answer depends on the machine";
    DeviceIoWindows io;
    const DeviceIo::Handle drive = io.open("\\\\.\\PHYSICALDRIVE0", readWrite, shareReadWrite, DeviceIo::openExisting);
    ASSERT_NE(drive, DeviceIo::invalidHandle);
    QByteArray answer(sizeof(diskio::GetVersionInParams), '\0');
    EXPECT_EQ(io.control(drive, diskio::smartGetVersion, {}, answer), 0);
    // Read before the drive is closed, since a later system call can replace the thread's last
    // error.
    const DWORD error = GetLastError();
    EXPECT_TRUE(error == ERROR_ACCESS_DENIED || error == ERROR_NOT_SUPPORTED) << error;
    io.close(drive);

    // So the physical-drive route ends with the zero block and the number comes from the descriptor.
    EXPECT_EQ(readIdentifyBlock(io, {WindowsVersion::Family::Nt, 6, 1, {}}, 0).bytes, IdentifyBlock{}.bytes);
    EXPECT_EQ(platformDiskSignature(), 0u);
    // Uses the same io as above, which must outlive this struct because only its address is
    // stored. With a zero signature, the expected number is the signed CRC-32 of the full
    // descriptor answer, including the zeros after the reported size.
    const IdentitySources sources{
        .cpuText = [] { return cpuText(); },
        .diskSignature = platformDiskSignature,
        .windowsVersion = platformWindowsVersion,
        .deviceIo = &io,
    };
    EXPECT_EQ(diskNumber(sources, 0), signedCrc32(*readStorageDescriptor(io)));
}

// The version selects the way to the disk: 6.1 goes to the physical drive, 10.0 to SMARTVSD. A
// version altered by a compatibility setting could therefore change the machine code.
TEST(WindowsVersionValues, AreTheTrueNtVersionNumbers)
{
    const WindowsVersion version = platformWindowsVersion();
    EXPECT_EQ(version.family, WindowsVersion::Family::Nt);
    // The kernel's page shared with every process holds them too, where no compatibility shim reaches.
    const auto *sharedData = reinterpret_cast<const volatile std::uint32_t *>(0x7FFE0000);
    // The offsets are in bytes and the pointer steps in 32-bit units, hence the division: 0x26C /
    // 4 is element 155, and the minor version follows in 156.
    EXPECT_EQ(version.major, sharedData[0x26C / 4]);
    EXPECT_EQ(version.minor, sharedData[0x270 / 4]);
}

TEST(WindowsMachineCode, IsSixteenHexDigitsAndTheSameOnEveryReading)
{
    const QByteArray first = platformMachineCode();
    // Must hold before the code is recorded below, so a code of the wrong length never gets into
    // the report.
    ASSERT_EQ(first.size(), 16);
    EXPECT_EQ(QByteArray::fromHex(first).toHex().toUpper(), first);
    EXPECT_EQ(platformMachineCode(), first);
    // scripts/test-windows compares the codes of two runs of this test.
    RecordProperty("machine_code", first.toStdString());
}

} // namespace
