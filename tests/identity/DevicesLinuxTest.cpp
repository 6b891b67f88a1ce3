/*
 * Builds made-up Linux disks from plain files and links in a temporary directory, then checks that
 * the Linux device layer lists them and answers Windows-style drive requests about them. The tests
 * on this tree pass its paths to the code they call, so the computer's real disks don't affect
 * them. A drive number in a request is an index into the ordered disk list, so a disk added to the
 * fixture can shift the numbers the tests rely on. The last two tests don't use the tree: one
 * checks the signature arithmetic, the other reads this computer's own machine code.
 */
#include "IdentifyData.h"

#include "identity/DeviceIoLinux.h"
#include "identity/DiskReader.h"
#include "identity/DisksLinux.h"
#include "identity/MachineCode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A made-up /sys/block, /dev and udev data tree.
class SystemTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        paths = {root.filePath(QStringLiteral("sys/block")), root.filePath(QStringLiteral("dev")),
                 root.filePath(QStringLiteral("udev"))};
        for (const QString &dir : {paths.sysBlock, paths.dev, paths.udevData})
            ASSERT_TRUE(QDir().mkpath(dir));

        // No serial file exists for this disk. Its "dev" number 8:0 leads to the udev file b8:0,
        // where ID_SERIAL_SHORT supplies EXSN-A1B2-C3D4.
        disk("sda", "pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", {{"dev", "8:0"}, {"removable", "0"}},
             {{"vendor", "ATA     "}, {"model", "EXAMPLE DISK 500"}, {"rev", "1.02"}, {"type", "0"}});
        write(paths.udevData + QStringLiteral("/b8:0"), "S:disk/by-id/ata-x\nE:ID_SERIAL_SHORT=EXSN-A1B2-C3D4\n");
        // Has a device number, 8:16, but no b8:16 file in the udev data, so its serial stays
        // absent from the answer.
        disk("sdb", "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0",
             {{"dev", "8:16"}, {"removable", "1"}}, {{"vendor", "Example"}, {"model", "Stick"}});
        // Has no attribute files, so its answer can rest only on its name and path. Plain
        // alphabetical sorting would also put it before sdb, which makes it the test of the list
        // order.
        disk("sdaa", "pci0000:00/0000:00:1f.2/ata9/host8/target8:0:0/8:0:0:0", {}, {});
        // Here the serial lies among the block files, while the NVMe disk below has it among the
        // device files; both places must be read.
        disk("vda", "pci0000:00/0000:00:02.0/virtio1", {{"serial", "VDSERIAL"}}, {{"vendor", "0x1af4"}});
        disk("nvme0n1", "pci0000:00/0000:00:04.0/nvme/nvme0", {},
             {{"model", "EXAMPLE NVME"}, {"serial", "NV-1"}, {"firmware_rev", "3B"}});
        // These have the same links as a real disk and no attributes, just like sdaa, so it is the
        // name that has to keep them out of the list.
        for (const char *name : {"sr0", "fd0", "md127"})
            disk(name, "pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0", {}, {});
        // Bare directories with no "device" link, unlike the disks above.
        for (const char *name : {"loop0", "ram0", "zram0", "dm-0", "nbd0"})
            ASSERT_TRUE(QDir().mkpath(paths.sysBlock + u'/' + QString::fromLatin1(name)));
    }

    using Files = std::initializer_list<std::pair<const char *, const char *>>;
    // A disk whose block directory lies below a device path, as the kernel links it.
    void disk(const char *name, const char *devicePath, Files blockFiles, Files deviceFiles)
    {
        const QString device = root.filePath(QStringLiteral("sys/devices/") + QString::fromLatin1(devicePath));
        const QString block = device + QStringLiteral("/block/") + QString::fromLatin1(name);
        // Creates the device directory as well, as a parent of the block directory. It must come
        // before the links and files, which need existing directories.
        ASSERT_TRUE(QDir().mkpath(block));
        // Points back up to the device, so that sda/device/model resolves. This makes a loop in
        // the tree, so code that walks it must not follow links endlessly.
        ASSERT_TRUE(QFile::link(device, block + QStringLiteral("/device")));
        ASSERT_TRUE(QFile::link(block, paths.sysBlock + u'/' + QString::fromLatin1(name)));
        // Values end in a newline, as sysfs attributes do. The expected texts have none but keep
        // the padding of "ATA     ", so the reader may strip the newline and not the spaces.
        for (const auto &[file, text] : blockFiles)
            write(block + u'/' + QString::fromLatin1(file), QByteArray(text) + '\n');
        for (const auto &[file, text] : deviceFiles)
            write(device + u'/' + QString::fromLatin1(file), QByteArray(text) + '\n');
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Deleted with its contents when the fixture ends. A new fixture is built for each test, so
    // one test's files never reach another.
    QTemporaryDir root;
    LinuxSystemPaths paths;
};

std::uint32_t u32At(const QByteArray &bytes, int offset)
{
    // Copied because the offset need not be aligned for a 32-bit read; the bytes are taken in the
    // machine's own order.
    std::uint32_t value;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}
QByteArray textAt(const QByteArray &bytes, std::uint32_t offset)
{
    // Offset 0 means the field has no string, since the descriptor's head lies there. Other
    // offsets are read up to the next NUL, which must lie within the buffer.
    return offset == 0 ? QByteArray("(none)") : QByteArray(bytes.constData() + offset);
}

TEST_F(SystemTree, ListsWholePhysicalDisksInNamingOrder)
{
    // Shorter names come first, and names of equal length are in alphabetical order. The positions
    // are the drive numbers: sda is 0, nvme0n1 is 4.
    EXPECT_EQ(wholeDisks(paths), (QStringList{QStringLiteral("sda"), QStringLiteral("sdb"), QStringLiteral("vda"),
                                              QStringLiteral("sdaa"), QStringLiteral("nvme0n1")}));
}

TEST_F(SystemTree, DescribesEachDriveLikeTheStorageDescriptor)
{
    // The rows follow the list order. The bus type goes with the device path: sdaa has no
    // attributes yet gives 0x0B like sda, both below an ata path, while the disk below usb1 gives
    // 0x07.
    const struct {
        const char *path;
        QByteArray vendor, model, revision, serial;
        bool removable;
        std::uint32_t busType;
    } cases[] = {
        {"\\\\.\\PhysicalDrive0", "ATA     ", "EXAMPLE DISK 500", "1.02", "EXSN-A1B2-C3D4", false, 0x0B},
        {"\\\\.\\PhysicalDrive1", "Example", "Stick", "(none)", "(none)", true, 0x07},
        {"\\\\.\\PhysicalDrive2", "0x1af4", "(none)", "(none)", "VDSERIAL", false, 0x01},
        {"\\\\.\\PhysicalDrive3", "(none)", "(none)", "(none)", "(none)", false, 0x0B},
        {"\\\\.\\PhysicalDrive4", "(none)", "EXAMPLE NVME", "3B", "NV-1", false, 0x11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        DeviceIoLinux io(paths);
        const DeviceIo::Handle handle = io.open(c.path, 0, 3, 3);
        ASSERT_NE(handle, DeviceIo::invalidHandle);
        QByteArray answer(1024, '\0');
        ASSERT_EQ(io.control(handle, 0x002D1400, QByteArray(12, '\0'), answer), 1);
        io.close(handle);

        EXPECT_EQ(u32At(answer, 0), 40u) << "version";
        EXPECT_EQ(answer[8], 0) << "device type";
        EXPECT_EQ(answer[10], c.removable ? 1 : 0);
        EXPECT_EQ(textAt(answer, u32At(answer, 12)), c.vendor);
        EXPECT_EQ(textAt(answer, u32At(answer, 16)), c.model);
        EXPECT_EQ(textAt(answer, u32At(answer, 20)), c.revision);
        EXPECT_EQ(textAt(answer, u32At(answer, 24)), c.serial);
        EXPECT_EQ(u32At(answer, 28), c.busType);
        // A 40-byte head, then each present string with its NUL. For sda that is 40 + 9 + 17 + 5 +
        // 15 = 86; for sdaa, without strings, 40.
        std::uint32_t size = 40;
        for (const QByteArray &text : {c.vendor, c.model, c.revision, c.serial})
            size += text == "(none)" ? 0 : text.size() + 1;
        EXPECT_EQ(u32At(answer, 4), size);
        EXPECT_EQ(answer.mid(size), QByteArray(1024 - size, '\0')) << "zeros after the strings";
    }
}

TEST_F(SystemTree, TheFirstDriveAnswersTheDescriptorRead)
{
    DeviceIoLinux io(paths);
    const std::optional<QByteArray> descriptor = readStorageDescriptor(io);
    ASSERT_TRUE(descriptor.has_value());
    EXPECT_EQ(descriptor->size(), 1024);
    EXPECT_EQ(textAt(*descriptor, u32At(*descriptor, 16)), "EXAMPLE DISK 500");
}

TEST_F(SystemTree, KnowsNoOtherDeviceOrRequest)
{
    DeviceIoLinux io(paths);
    // Five disks take the numbers 0 to 4, so 5 is the first one past the end.
    for (const char *path : {"\\\\.\\PhysicalDrive5", "\\\\.\\PhysicalDrive", "\\\\.\\PhysicalDrive0x",
                             "\\\\.\\PhysicalDrive-1", "\\\\.\\SCSI0:", "/dev/sda"})
        EXPECT_EQ(io.open(path, 0, 3, 3), DeviceIo::invalidHandle) << path;
    EXPECT_EQ(io.open("\\\\.\\SMARTVSD", 0, 0, 1), DeviceIo::invalidHandle);

    // The upper-case spelling must open too, because the identify route uses it while the
    // descriptor read uses mixed case.
    const DeviceIo::Handle handle = io.open("\\\\.\\PHYSICALDRIVE0", 0, 3, 3);
    ASSERT_NE(handle, DeviceIo::invalidHandle);
    QByteArray answer(544, '\0');
    EXPECT_EQ(io.control(handle, 0x00074080, {}, answer), 0);
    EXPECT_EQ(io.control(handle, 0x0007C088, QByteArray(32, '\0'), answer), 0);
    EXPECT_EQ(io.control(handle, 0x002D1400, QByteArray::fromHex("010000000000000000000000"), answer), 0)
        << "only the device property";
    // A refused request must leave the buffer alone: on the physical-drive route the caller copies
    // it even after a failure.
    EXPECT_EQ(answer, QByteArray(544, '\0'));
    io.close(handle);
    EXPECT_EQ(io.control(handle, 0x002D1400, QByteArray(12, '\0'), answer), 0) << "closed handle";
}

TEST_F(SystemTree, AccessRightsNeedTheDeviceNode)
{
    // With access rights requested, the node under dev decides. The other tests open with access 0
    // and succeed although that directory is empty.
    write(paths.dev + QStringLiteral("/sda"), "");
    QFile(paths.dev + QStringLiteral("/sda"))
        .setPermissions(QFile::ReadOther | QFile::WriteOther | QFile::ReadOwner | QFile::WriteOwner);
    DeviceIoLinux io(paths);
    const DeviceIo::Handle sda = io.open("\\\\.\\PhysicalDrive0", 0xC0000000, 3, 3);
    EXPECT_NE(sda, DeviceIo::invalidHandle);
    io.close(sda);
    EXPECT_EQ(io.open("\\\\.\\PhysicalDrive1", 0xC0000000, 3, 3), DeviceIo::invalidHandle) << "no /dev/sdb";
    EXPECT_EQ(linuxDiskSignature(paths), 0u) << "a plain file gives no IDENTIFY data";
}

TEST(KernelIdentity, SignatureIsTakenOverTheDrivesOwnWords)
{
    // The expected values fit a sum modulo 2^32 in which some words count 65536-fold. Second row:
    // 32767 + 32767 + 16 + 63 = 65613, times 65536, leaves 77 * 65536 = 5046272. Third row: 0x8000
    // * 65536 + 0x4142 = 0x80004142.
    const struct {
        const char *name;
        IdentifyData data;
        std::uint32_t signature;
    } cases[] = {
        {"a readable disk", exampleDisk(), 1079285647},
        {"above 2^32 wraps", IdentifyData().words({{1, 32767}, {3, 32767}, {6, 16}, {21, 63}}), 5046272},
        {"unsigned words", IdentifyData().words({{1, 0x8000}, {10, 0x4142}}), 0x80004142},
    };
    for (const auto &c : cases) {
        const IdentifyBlock block = identifyBlockFromKernel(c.data.kernelForm());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block.bytes.data()), 256), c.data.block()) << c.name;
        EXPECT_EQ(identifySignature(block), c.signature) << c.name;
    }
}

TEST(ThisComputer, GivesTheSameMachineCodeEveryTime)
{
    const QByteArray first = platformMachineCode();
    EXPECT_EQ(first.size(), 16);
    // fromHex() skips characters that aren't hex digits and toUpper() fixes the case, so the round
    // trip returns the same text only for upper-case hex.
    EXPECT_EQ(QByteArray::fromHex(first).toHex().toUpper(), first);
    EXPECT_EQ(platformMachineCode(), first);
}

} // namespace
