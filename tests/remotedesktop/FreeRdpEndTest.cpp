#include "remotedesktop/FreeRdpEnd.h"
#include "remotedesktop/RemoteAddress.h"

#include "RemoteDesktopNotices.h"
#include "support/Printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
using enum FreeRdpVersion;

const RemoteAddress server{QStringLiteral("10.1.2.3"), 3390};

TEST(FreeRdpEnd, EachVersionsWayOfEndingGivesItsNotice)
{
    const QString config = QStringLiteral("/elsewhere/config");
    struct Case {
        FreeRdpVersion version;
        FreeRdpEnding ending;
        QString notice;
    };
    const Case cases[] = {
        {two, {0}, {}},
        {two, {147}, connectionFailed(147)}, // a refused login or nothing listening
        {two, {143}, certificateRefused(QStringLiteral("/elsewhere/config/freerdp/known_hosts2"), "10.1.2.3", 3390)},
        {two, {131}, {}}, // the server dropped the session
        {two, {1}, noDisplay(1)},
        {two, {23}, optionRefused(23)},
        {two, {15, true}, {}}, // SIGTERM
        {two, {150}, connectionFailed(150)},
        {three, {0}, {}},
        {three, {132}, passwordRefused(132)},
        {three,
         {143},
         certificateRefused(QStringLiteral("/elsewhere/config/freerdp/server/10.1.2.3_3390.pem"), "10.1.2.3", 3390)},
        {three, {147}, connectionFailed(147)},
        {three, {145}, {}}, // its own end on SIGTERM
        {three, {136}, noDisplay(136)},
        {three, {23}, optionRefused(23)},
        {three, {255}, optionRefused(255)},
        {three, {9, true}, {}},
        {three, {1}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.version == two ? "FreeRDP 2, " : "FreeRDP 3, ") << c.ending.exitCode
                                        << (c.ending.bySignal ? " (signal)" : ""));
        EXPECT_EQ(freeRdpEndNotice(c.version, c.ending, server, config), c.notice);
    }
}

TEST(FreeRdpEnd, TheVersionIsTheClientsNameAndItsStoreNamesTheHome)
{
    EXPECT_EQ(freeRdpVersionOf(QStringLiteral("/usr/bin/xfreerdp")), two);
    EXPECT_EQ(freeRdpVersionOf(QStringLiteral("/usr/bin/xfreerdp3")), three);
    EXPECT_EQ(freeRdpVersionOf(QStringLiteral("/usr/bin/sdl-freerdp3")), three);
    const QString home = QDir::homePath();
    EXPECT_EQ(freeRdpEndNotice(three, {143}, {QStringLiteral("::1"), 0}, home + QStringLiteral("/.config")),
              certificateRefused(QStringLiteral("~/.config/freerdp/server/::1_3389.pem"), "::1", 3389));
}

TEST(FreeRdpEnd, ForgettingAServerTakesItsLinesOfTheRecordsOnly)
{
    const QByteArray records = "10.1.2.3 3390 aa:bb c3Vi aXNz\n"
                               "10.1.2.30 3390 cc:dd c3Vi aXNz\n"
                               "10.1.2.3 3389 ee:ff c3Vi aXNz\n"
                               "10.1.2.3 3390 11:22 c3Vi aXNz"; // the last line, without its end
    EXPECT_EQ(withoutKnownHost(records, server), QByteArray("10.1.2.30 3390 cc:dd c3Vi aXNz\n"
                                                            "10.1.2.3 3389 ee:ff c3Vi aXNz\n"));
    EXPECT_EQ(withoutKnownHost(records, {QStringLiteral("10.1.2.3"), 0}), QByteArray("10.1.2.3 3390 aa:bb c3Vi aXNz\n"
                                                                                     "10.1.2.30 3390 cc:dd c3Vi aXNz\n"
                                                                                     "10.1.2.3 3390 11:22 c3Vi aXNz"));
}
} // namespace
