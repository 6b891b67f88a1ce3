#include "remotedesktop/DesktopHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <windows.h>

#include <gtest/gtest.h>

// The system's handler for a file type, seen by what the program it starts leaves behind.
namespace {

TEST(WindowsDesktopHandler, OpensAFileWithItsProgramAndRefusesATypeWithoutOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    // A command script: the system's own handler runs it, and it leaves a mark behind.
    const QString script = dir.filePath(QStringLiteral("open me.cmd"));
    const QString mark = dir.filePath(QStringLiteral("opened.txt"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("@echo opened>\"" + QDir::toNativeSeparators(mark).toLocal8Bit() + "\"\r\n");
    file.close();
    ASSERT_TRUE(openWithDesktopHandler(script));
    for (int i = 0; i < 200 && !QFile::exists(mark); ++i)
        Sleep(50);
    EXPECT_TRUE(QFile::exists(mark)) << "the script did not run";

    const QString unknown = dir.filePath(QStringLiteral("server.no-program-takes-this"));
    QFile unknownFile(unknown);
    ASSERT_TRUE(unknownFile.open(QIODevice::WriteOnly));
    unknownFile.close();
    EXPECT_FALSE(openWithDesktopHandler(unknown));
}

} // namespace
