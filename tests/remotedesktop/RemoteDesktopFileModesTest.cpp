#include "remotedesktop/RemoteDesktopFile.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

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

    std::unique_ptr<HeldFile> first = saveRemoteDesktopFile(QByteArrayLiteral("first"));
    ASSERT_TRUE(first);
    const QString path = first->path();
    EXPECT_TRUE(path.startsWith(cache.path() + QLatin1Char('/')));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".rdp")));
    const QString folder = QFileInfo(path).path();
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);

    // Loosened modes and old content are both replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const std::unique_ptr<HeldFile> second = saveRemoteDesktopFile(QByteArrayLiteral("second"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->path(), path);
    EXPECT_EQ(fileBytes(path), QByteArrayLiteral("second"));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    qunsetenv("XDG_CACHE_HOME");
}

// Something planted at the file's path before the click: a link to a file of the user's, a link
// to nowhere (which a write would create), a named pipe.
TEST(RemoteDesktopFileSave, RefusesAnythingButARegularFileAtItsPathAndLeavesItAsItIs)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    // The folder the file goes in, as the save makes it.
    std::unique_ptr<HeldFile> probe = saveRemoteDesktopFile("probe");
    ASSERT_TRUE(probe);
    const QByteArray path = QFile::encodeName(probe->path());
    probe.reset();
    const QByteArray precious = QFile::encodeName(cache.filePath(QStringLiteral("precious")));
    {
        QFile file(QString::fromLocal8Bit(precious));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    const QByteArray nowhere = QFile::encodeName(cache.filePath(QStringLiteral("nowhere")));
    const std::function<int()> plants[] = {
        [&] { return ::symlink(precious.constData(), path.constData()); },
        [&] { return ::symlink(nowhere.constData(), path.constData()); },
        [&] { return ::mkfifo(path.constData(), 0600); },
    };
    for (const auto &plant : plants) {
        ASSERT_EQ(plant(), 0);
        struct stat before{};
        ASSERT_EQ(::lstat(path.constData(), &before), 0);
        EXPECT_FALSE(saveRemoteDesktopFile(QByteArrayLiteral("server")));
        removeRemoteDesktopFilesOfEndedRuns(); // neither follows nor removes it
        struct stat after{};
        ASSERT_EQ(::lstat(path.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(fileBytes(QString::fromLocal8Bit(precious)), QByteArrayLiteral("the user's"));
        EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(nowhere)));
        ASSERT_EQ(::unlink(path.constData()), 0);
    }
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
    EXPECT_FALSE(saveRemoteDesktopFile(QByteArrayLiteral("x")));
    qunsetenv("XDG_CACHE_HOME");
}
} // namespace
