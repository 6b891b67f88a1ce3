#include "SharedDesktop.h"
#include "ServiceProtocol.h"

#include "support/FileBytes.h"
#include "support/Printers.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// NT hashes as FreeRDP's winpr-hash prints them for these passwords.
TEST(SharedDesktop, TheAccountLineCarriesThePasswordsNtHash)
{
    EXPECT_EQ(samLine(QStringLiteral("abc")),
              QByteArrayLiteral("Administrator:::e0fba38268d0ec66ef1cb452d5885e53:::\n"));
    EXPECT_EQ(samLine(QStringLiteral("password")),
              QByteArrayLiteral("Administrator:::8846f7eaee8fb117ad06bdd830b7586c:::\n"));
}

// Every server is lent at the shared desktop's port, and an activation and a reinstall each give it
// the server's password and a picture of its screen.
TEST(SharedDesktop, ServersAreLentAtItsPortAndShownOnIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DemoRules rules;
    rules.remoteDesktopPort = 33999;
    ServiceProtocol protocol(rules, QStringLiteral("127.0.0.1"), [](const QString &, const QString &) {});
    protocol.accounts().addAccount(QStringLiteral("13800138000"), QStringLiteral("demo2026"));
    QList<LeasedServer> shown;
    protocol.serverChanged = [&](const LeasedServer &server) {
        shown.append(server);
        EXPECT_TRUE(showOnSharedDesktop(folder.path(), server, QDateTime::currentDateTime()));
    };
    ServiceSession session;
    GbkCodec codec;
    const auto ask = [&](const QString &request) {
        return codec.decode(protocol.handle(codec.encode(request), session));
    };
    ask(QStringLiteral("登录|13800138000|demo2026"));
    ask(QStringLiteral("开通|1|广东电信拨号VPS|13800138000"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].remoteAddress, QStringLiteral("127.0.0.1:33999"));
    EXPECT_EQ(fileBytes(QDir(folder.path()).filePath(QStringLiteral("sam"))), samLine(shown[0].adminPassword));
    ask(QStringLiteral("重装|4|13800138000"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].system, QStringLiteral("Windows 7 64位"));
    const QImage picture = QImage::fromData(fileBytes(QDir(folder.path()).filePath(QStringLiteral("desktop.jpg"))));
    EXPECT_EQ(picture.size(), QSize(800, 600));
}
} // namespace
