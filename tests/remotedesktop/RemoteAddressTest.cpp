#include "remotedesktop/RemoteAddress.h"
#include "remotedesktop/RemoteDesktopFile.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {
TEST(RemoteAddress, ReadsHostAndPortAndWritesThemBackAsProgramsTakeThem)
{
    struct Case {
        const char *text;
        const char *host;
        int port;
        const char *authority;
    };
    const Case cases[] = {
        {"10.1.2.3:3389", "10.1.2.3", 3389, "10.1.2.3:3389"},
        {"10.1.2.3", "10.1.2.3", 0, "10.1.2.3"},
        {"vps7.example.cn:65535", "vps7.example.cn", 65535, "vps7.example.cn:65535"},
        {"云主机.示例:3389", "xn--tiqyhn51e.xn--fsq092h", 3389, "xn--tiqyhn51e.xn--fsq092h:3389"},
        {"VPS7.Example.CN", "vps7.example.cn", 0, "vps7.example.cn"},
        {"１０.１.２.３:3389", "10.1.2.3", 3389, "10.1.2.3:3389"}, // full-width digits
        {"\u212Aey.example", "key.example", 0, "key.example"},     // the Kelvin sign
        {"[2001:db8::7]:3390", "2001:db8::7", 3390, "[2001:db8::7]:3390"},
        {"2001:db8::7", "2001:db8::7", 0, "[2001:db8::7]"},
        {"[::1]", "::1", 0, "[::1]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<RemoteAddress> address = parseRemoteAddress(QString::fromUtf8(c.text));
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->host, QString::fromUtf8(c.host));
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->authority(), QString::fromUtf8(c.authority));
    }
}

TEST(RemoteAddress, RefusesWhatIsNoAddressAndWhatAProgramWouldReadAsAnOption)
{
    const char *refused[] = {
        "",
        ":3389",
        "10.1.2.3:",
        "10.1.2.3:0",
        "10.1.2.3:65536",
        "10.1.2.3:33a9",
        "10.1.2.3:+3389",
        "10.1.2.3:03389", // read as octal by a connection file's reader
        "10.1.2.3:３３８９",
        "a\u00ADb\u200B.example", // nothing left of a label but invisible characters
        "xn--.example",
        "10.1.2.3 :3389",
        " 10.1.2.3",
        "10.1.2.3\n",
        "user@10.1.2.3",
        "10.1.2.3/path",
        "-10.1.2.3",
        "/cert:ignore",
        "+clipboard",
        ".hidden",
        "[10.1.2.3]:3389",
        "[::1",
        "[::1]3389",
        "[::1]:x",
        "a:b:c:g::1",
        "10.1.2.3:3389:1",
        "fe80::1%eth0",
        "\r\reb::",
        " ::1",
        "::1\n",
        "[ ::1]:3389",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(QByteArray(text).toPercentEncoding().toStdString());
        EXPECT_FALSE(parseRemoteAddress(QString::fromUtf8(text)).has_value());
    }
}

TEST(RemoteDesktopType, OnlyARemoteDesktopProgramsTypeCounts)
{
    for (const char *type : {"application/x-rdp", "application/rdp", "application/x-remmina", "Application/X-RDP",
                             "application/x-remote-desktop"}) {
        EXPECT_TRUE(typedAsRemoteDesktop(QString::fromLatin1(type))) << type;
    }
    for (const char *type : {"", "text/plain", "text/x-rdp", "text/x-ms-rdp", "application/octet-stream",
                             "application/x-zerosize", "inode/x-empty", "x-rdp"}) {
        EXPECT_FALSE(typedAsRemoteDesktop(QString::fromLatin1(type))) << type;
    }
}
} // namespace
