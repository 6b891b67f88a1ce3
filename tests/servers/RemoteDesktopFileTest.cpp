/*
 * Checks how an address becomes the bytes of a remote-desktop file and how such bytes are saved.
 * For accepted addresses the result of remoteDesktopFileText is taken apart again by linesOf, so
 * encoding, line endings and content are tested together; refused ones must give an empty
 * optional. The save test works on real files, in the cache folder of Qt's test mode.
 */
#include "servers/RemoteDesktopFile.h"

#include "support/Printers.h"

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
    // EXPECT is used rather than ASSERT, because gtest's ASSERT macros need a function that
    // returns void.
    EXPECT_TRUE(bytes.startsWith(utf16Bom));
    QStringDecoder utf16(QStringConverter::Utf16LE);
    const QString text = utf16(bytes.mid(utf16Bom.size()));
    EXPECT_FALSE(utf16.hasError());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // As the text ends in CRLF, split leaves an empty last piece: "a\r\nb\r\n" gives "a", "b" and
    // "". A lone CR or LF is no separator, so it stays inside its piece and fails the check below.
    lines.removeLast();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
    return lines;
}

TEST(RemoteDesktopFileText, CarriesTheAddressExactlyAndTheUsualSettings)
{
    const QString addresses[] = {
        QStringLiteral("10.1.2.3:3389"), QStringLiteral("vps7.example.cn"), QStringLiteral("云主机.示例:3389"),
        QStringLiteral(" a|b:s:c %1 "), // kept as given: spaces, separators and all
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const std::optional<QByteArray> bytes = remoteDesktopFileText(address);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(linesOf(*bytes),
                  (QStringList{QStringLiteral("screen mode id:i:2"), QStringLiteral("session bpp:i:32"),
                               QStringLiteral("full address:s:") + address,
                               QStringLiteral("username:s:Administrator")}));
    }
}

TEST(RemoteDesktopFileText, RefusesAnEmptyAddressAndControlCharactersAndLineBreaks)
{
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
        // Percent-encoding makes control characters readable in a failure message: a line feed
        // appears as %0A.
        SCOPED_TRACE(address.toUtf8().toPercentEncoding().toStdString());
        EXPECT_FALSE(remoteDesktopFileText(address).has_value());
    }
}

TEST(RemoteDesktopFileSave, SavesOneFileInTheCacheFolderAndReplacesIt)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ASSERT_FALSE(cache.isEmpty());
    // A file left by an interrupted run would spoil the folder listing further down.
    QDir(cache).removeRecursively();

    const QString path = saveRemoteDesktopFile(QByteArrayLiteral("first"));
    EXPECT_EQ(path, QDir(cache).filePath(QStringLiteral("dialvps-server.rdp")));
    EXPECT_EQ(saveRemoteDesktopFile(QByteArrayLiteral("second")), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("second"));
    file.close();
    // Hidden files are listed too, so a temporary file left over from saving would also fail this.
    EXPECT_EQ(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});

    QDir(cache).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}
} // namespace
