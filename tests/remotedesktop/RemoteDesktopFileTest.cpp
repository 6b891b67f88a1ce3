/*
 * Checks the bytes of the connection file and the file's life in the cache folder. The text tests
 * pass addresses to remoteDesktopFileText and either decode the result back into lines or expect
 * no value. The save tests start from an emptied cache folder and look at what lies there after
 * saving, releasing and cleaning up. The HeldFile a save returns ties the file to its own
 * lifetime: dropping it removes the file, unless a later save has replaced it.
 */
#include "remotedesktop/RemoteDesktopFile.h"

#include "ConnectionFileName.h"
#include "support/FileBytes.h"
#include "support/Printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {
const QByteArray utf16Bom = QByteArrayLiteral("\xFF\xFE");

// The file's lines, each of which must end in CRLF; the bytes must be UTF-16LE after a BOM.
QStringList linesOf(const QByteArray &bytes)
{
    // EXPECT and not ASSERT throughout, because ASSERT needs a function that returns void.
    EXPECT_TRUE(bytes.startsWith(utf16Bom));
    QStringDecoder utf16(QStringConverter::Utf16LE);
    const QString text = utf16(bytes.mid(utf16Bom.size()));
    EXPECT_FALSE(utf16.hasError());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Text ending in CRLF leaves an empty last piece: "a\r\nb\r\n" splits into "a", "b" and "",
    // and the next line drops the "".
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    // Pairs are gone after the split, so a CR or LF found here stood alone.
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
    return lines;
}

TEST(RemoteDesktopFileText, CarriesTheAddressExactlyAndTheUsualSettings)
{
    // The Chinese host name needs the UTF-16 encoding, and the %1 would be lost if the address
    // went through a later arg() call.
    const QString addresses[] = {
        QStringLiteral("10.1.2.3:3389"), QStringLiteral("vps7.example.cn"), QStringLiteral("云主机.示例:3389"),
        QStringLiteral(" a|b:s:c %1 "), // kept as given: spaces, separators and all
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const std::optional<QByteArray> bytes = remoteDesktopFileText(address);
        ASSERT_TRUE(bytes.has_value());
        // Comparing the full list also catches an extra, missing or reordered setting.
        EXPECT_EQ(linesOf(*bytes),
                  (QStringList{QStringLiteral("screen mode id:i:2"), QStringLiteral("session bpp:i:32"),
                               QStringLiteral("full address:s:") + address,
                               QStringLiteral("username:s:Administrator")}));
    }
}

TEST(RemoteDesktopFileText, RefusesAnEmptyAddressAndControlCharactersAndLineBreaks)
{
    // Each line of the file is one setting, so the second address would add its own
    // "username:s:other" line. The line and paragraph separators are not control characters in
    // Unicode, so a check for those alone would let them through.
    const QString refused[] = {
        QString(),
        QStringLiteral("10.1.2.3\r\nusername:s:other"),
        QStringLiteral("10.1.2.3\n"),
        QStringLiteral("10.1.2.3\r"),
        QStringLiteral("10.1.2.3\t"),
        QString(QChar(0)) + QStringLiteral("10.1.2.3"),
        QStringLiteral("10.1.2.3\x7F"),
        QStringLiteral("10.1.2.3") + QChar(0x85),   // next line
        QStringLiteral("10.1.2.3") + QChar(0x2028), // line separator
        QStringLiteral("10.1.2.3") + QChar(0x2029), // paragraph separator
    };
    for (const QString &address : refused) {
        // Makes invisible characters readable in the trace: the line separator shows as %E2%80%A8.
        SCOPED_TRACE(address.toUtf8().toPercentEncoding().toStdString());
        EXPECT_FALSE(remoteDesktopFileText(address).has_value());
    }
}

// A fresh, empty cache folder in Qt's test locations for the length of a test.
class CacheFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the path is asked for; otherwise the path would be the real cache
        // folder, which is emptied just below.
        QStandardPaths::setTestModeEnabled(true);
        path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        ASSERT_FALSE(path.isEmpty());
        QDir(path).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path));
    }
    void TearDown() override
    {
        QDir(path).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }
    // Hidden entries and folders count too, so a temporary file left by a save would show up.
    QStringList entries() const { return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    void plant(const QString &name) const
    {
        QFile file(QDir(path).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left behind");
    }

    QString path;
};

using RemoteDesktopFileSave = CacheFolder;

TEST_F(RemoteDesktopFileSave, WritesThisProcessFileReplacesItAndRemovesItWithItsHold)
{
    std::unique_ptr<HeldFile> first = saveRemoteDesktopFile(QByteArrayLiteral("first"));
    ASSERT_TRUE(first);
    const QString name = thisProcessFile();
    EXPECT_EQ(first->path(), QDir(path).filePath(name));

    // Saved while the first hold is still alive, so that hold now refers to a path whose file is
    // no longer its own.
    std::unique_ptr<HeldFile> second = saveRemoteDesktopFile(QByteArrayLiteral("second"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->path(), first->path());
    EXPECT_EQ(fileBytes(second->path()), QByteArrayLiteral("second"));
    first.reset(); // the replaced file's hold leaves its successor alone
    EXPECT_EQ(entries(), QStringList{name});
    EXPECT_EQ(fileBytes(second->path()), QByteArrayLiteral("second"));
    second.reset();
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(RemoteDesktopFileSave, EndedRunsFilesGoAndHeldOnesAndOtherFilesStay)
{
    const std::unique_ptr<HeldFile> held = saveRemoteDesktopFile(QByteArrayLiteral("mine"));
    ASSERT_TRUE(held);
    // The first two planted files are expected to go. The last two differ from the pattern, one in
    // its stem and the other in its .txt ending, and must stay.
    plant(QStringLiteral("dialvps-server-999999.rdp"));
    plant(QStringLiteral("dialvps-server.rdp")); // the single name of earlier versions
    plant(QStringLiteral("notes.rdp"));
    plant(QStringLiteral("dialvps-server-1.txt"));

    removeRemoteDesktopFilesOfEndedRuns();
    QStringList left = entries();
    // Both lists are sorted the same way, so the comparison does not rest on the order the folder
    // is read in.
    left.sort();
    QStringList kept{QFileInfo(held->path()).fileName(), QStringLiteral("dialvps-server-1.txt"),
                     QStringLiteral("notes.rdp")};
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_EQ(fileBytes(held->path()), QByteArrayLiteral("mine"));
}

TEST_F(RemoteDesktopFileSave, RefusesAFolderAtItsPath)
{
    const QString name = thisProcessFile();
    ASSERT_TRUE(QDir(path).mkdir(name));
    EXPECT_FALSE(saveRemoteDesktopFile(QByteArrayLiteral("x")));
    EXPECT_TRUE(QFileInfo(QDir(path).filePath(name)).isDir());
    // The refused save must leave no partly written file beside the folder either.
    EXPECT_EQ(entries(), QStringList{name});
}
} // namespace
