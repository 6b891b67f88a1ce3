#include "servers/RemoteDesktopFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Where the file goes on a system with POSIX modes, and how it is protected there. On Windows the
// cache folder lies in the user's own profile, which the system keeps to the user.
namespace {
unsigned modeOf(const QString &path)
{
    struct stat status{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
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
