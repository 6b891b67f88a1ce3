#include "servers/RemoteDesktopFile.h"

#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
const QByteArray utf16Bom = QByteArrayLiteral("\xFF\xFE");

// The file's lines, each of which must end in CRLF; the bytes must be UTF-16LE after a BOM.
QStringList linesOf(const QByteArray &bytes)
{
    EXPECT_TRUE(bytes.startsWith(utf16Bom));
    QStringDecoder utf16(QStringConverter::Utf16LE);
    const QString text = utf16(bytes.mid(utf16Bom.size()));
    EXPECT_FALSE(utf16.hasError());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
    return lines;
}

unsigned modeOf(const QString &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

TEST(RemoteDesktopFileText, CarriesTheAddressExactlyAndTheUsualSettings)
{
    const QString addresses[] = {
        QStringLiteral("10.1.2.3:3389"),
        QStringLiteral("vps7.example.cn"),
        QStringLiteral("云主机.示例:3389"),
        QStringLiteral(" a|b:s:c %1 "), // kept as given: spaces, separators and all
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const std::optional<QByteArray> bytes = remoteDesktopFileText(address);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(linesOf(*bytes), (QStringList{QStringLiteral("screen mode id:i:2"), QStringLiteral("session bpp:i:32"),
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
        SCOPED_TRACE(address.toUtf8().toPercentEncoding().toStdString());
        EXPECT_FALSE(remoteDesktopFileText(address).has_value());
    }
}

TEST(RemoteDesktopFileSave, WritesAnOwnerOnlyFileInAnOwnerOnlyCacheFolderAndReplacesIt)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    const QString path = saveRemoteDesktopFile(QByteArrayLiteral("first"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(cache.path() + QLatin1Char('/')));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".rdp")));
    const QString folder = QFileInfo(path).path();
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);

    // Loosened modes and old content are both replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(saveRemoteDesktopFile(QByteArrayLiteral("second")), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("second"));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    qunsetenv("XDG_CACHE_HOME");
}

TEST(RemoteDesktopFileSave, ReportsAFolderThatCannotBeMade)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    QFile blocker(cache.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_EQ(saveRemoteDesktopFile(QByteArrayLiteral("x")), QString());
    qunsetenv("XDG_CACHE_HOME");
}
} // namespace
