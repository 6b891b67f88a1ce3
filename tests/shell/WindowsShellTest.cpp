#include "connection/Gbk.h"
#include "connection/Message.h"
#include "shell/Clipboard.h"

#include <QGuiApplication>

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

// The clipboard through Qt's Windows platform, read back with the system's own calls.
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

} // namespace
