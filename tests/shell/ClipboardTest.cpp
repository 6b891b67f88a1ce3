#include "shell/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

// The clipboard of a real X server: what a secret leaves there, and when.

namespace {
using namespace std::chrono_literals;

const QString secret = QStringLiteral("Pa55|word");

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

TEST(Clipboard, ASecretCarriesThePasswordManagersMarkAndAPlainTextNone)
{
    copyToClipboard(secret, true);
    EXPECT_EQ(clipboardText(), secret);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
              QByteArrayLiteral("secret"));
    copyToClipboard(QStringLiteral("10.1.2.3:3389"), false);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));
    clearSecretFromClipboard(); // the plain text is no secret: it stays
    EXPECT_EQ(clipboardText(), QStringLiteral("10.1.2.3:3389"));
}

// Its lifetime's end and the program's end each empty the clipboard only if it still holds the
// secret; something copied over it meanwhile stays.
TEST(Clipboard, ASecretLeavesWhenItsTimeIsUpOrTheProgramEndsUnlessSomethingReplacedIt)
{
    copyToClipboard(secret, true, 50ms);
    EXPECT_EQ(clipboardText(), secret);
    EXPECT_TRUE(QTest::qWaitFor([] { return clipboardText().isEmpty(); }, 10000));

    copyToClipboard(secret, true, 50ms);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied by the user"));
    QTest::qWait(200); // past the secret's time
    EXPECT_EQ(clipboardText(), QStringLiteral("copied by the user"));

    copyToClipboard(secret, true);
    clearSecretFromClipboard();
    EXPECT_EQ(clipboardText(), QString());

    copyToClipboard(secret, true);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied by the user"));
    clearSecretFromClipboard();
    EXPECT_EQ(clipboardText(), QStringLiteral("copied by the user"));
}
} // namespace
