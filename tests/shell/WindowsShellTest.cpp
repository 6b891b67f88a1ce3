#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Clipboard.h"
#include "shell/DesktopHandler.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

// The clipboard and the desktop handler through Qt's Windows platform, read back with the
// system's own calls.
namespace {

// The bytes of one clipboard format, nothing when the clipboard does not hold it.
std::optional<QByteArray> clipboardBytes(UINT format)
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (const HANDLE data = GetClipboardData(format)) {
        if (const auto *locked = static_cast<const char *>(GlobalLock(data))) {
            bytes = QByteArray(locked, qsizetype(GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

std::optional<QString> clipboardText()
{
    const std::optional<QByteArray> bytes = clipboardBytes(CF_UNICODETEXT);
    if (!bytes)
        return std::nullopt;
    return QString::fromWCharArray(reinterpret_cast<const wchar_t *>(bytes->constData()));
}

std::optional<QByteArray> clipboardAnsiText()
{
    const std::optional<QByteArray> bytes = clipboardBytes(CF_TEXT);
    return bytes ? std::optional(upToFirstZero(*bytes)) : std::nullopt;
}

const char *const secretFormats[] = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard",
                                     "ExcludeClipboardContentFromMonitorProcessing"};

TEST(WindowsClipboard, HoldsExactlyTheTextAlsoAsAnsiText)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    for (const QString &text : {QStringLiteral("10.1.2.3:3389"), QStringLiteral("云服务器 Pa55|word"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        copyToClipboard(text, false);
        EXPECT_EQ(clipboardText(), text);
        // The system makes the ANSI form in the code page of the user's locale: GBK on a Chinese system.
        if (GetACP() == 936) {
            EXPECT_EQ(clipboardAnsiText(), toGbk(text));
        }
        for (const char *format : secretFormats)
            EXPECT_FALSE(clipboardBytes(RegisterClipboardFormatA(format))) << format;
    }
}

TEST(WindowsClipboard, MarksASecretForTheHistoryToSkip)
{
    copyToClipboard(QStringLiteral("Pa55|word"), true);
    EXPECT_EQ(clipboardText(), QStringLiteral("Pa55|word"));
    for (const char *format : secretFormats)
        EXPECT_EQ(clipboardBytes(RegisterClipboardFormatA(format)), QByteArray(4, '\0')) << format;
}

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
