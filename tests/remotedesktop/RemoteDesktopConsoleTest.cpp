/*
 * Clicks the console window's remote-desktop link on a desktop made of fake programs and checks
 * which program starts, with what arguments, and what the user is told. A table pairs each desktop
 * with its expected outcome, and one parameterized test installs it, opens the console, clicks,
 * and then reads the record files the fakes leave, the notices, the clipboard and the cache
 * folder. The programs must be installed before the click, and a fake's other files are read only
 * after its record appears. Further tests cover the link's place, the life of the connection file
 * and addresses that are refused.
 */
#include "ConnectionFileName.h"
#include "RemoteDesktopFixture.h"
#include "RemoteDesktopNotices.h"
#include "shell/Controls.h"
#include "support/Controls.h"
#include "support/Printers.h"

#include <QGroupBox>
#include <QMimeData>
#include <QSysInfo>

namespace {
TEST_F(RemoteDesktopTest, TheLinkSitsInFreeSpaceOfTheDetailsGroupAndLooksLikeTheOtherLinks)
{
    openConsole("10.1.2.3:3389");
    LinkLabel *link = control<LinkLabel>(console, "透明标签_连接远程桌面");
    EXPECT_EQ(link->objectName(), QStringLiteral("透明标签_连接远程桌面"));
    EXPECT_EQ(link->text(), QStringLiteral("连接远程桌面"));
    EXPECT_EQ(link->parentWidget(), control<QGroupBox>(console, "分组框3"));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), linkColour);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->font(), control<LinkLabel>(console, "透明标签_远程连接地址")->font());
    EXPECT_TRUE(link->isVisible());
    // geometry() is in the parent's coordinates, so it is compared with the group's rect(), which
    // starts at 0,0, and below with the geometry of its siblings.
    EXPECT_TRUE(control<QGroupBox>(console, "分组框3")->rect().contains(link->geometry()));
    EXPECT_GE(link->width(), link->sizeHint().width()); // the whole caption shows
    // Clear of every other control of the group, the screenshot box and its status included.
    for (QWidget *other : control<QGroupBox>(console, "分组框3")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != link) {
            EXPECT_FALSE(link->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
}

// A desktop, and what a click on the link does there.
struct Row {
    Desktop desktop;
    // Null makes the test wait a fixed second and then expect no notice beyond those listed, since
    // there is no record file to poll for.
    const char *starts; // the program that starts, or none
    // Compared whole and in order with the program's record. A list holding just connectionFile is
    // swapped for the real path when the row runs.
    QStringList arguments;
    // When false, the clipboard must still hold the "before" that the fixture's SetUp put there.
    bool passwordOnClipboard;
    QStringList notices; // "<config>" stands for the user's settings folder
};

const QStringList freeRdpArguments = {QStringLiteral("/v:10.1.2.3"), QStringLiteral("/port:3389"),
                                      QStringLiteral("/u:Administrator"), QStringLiteral("/from-stdin:force"),
                                      QStringLiteral("/cert:tofu")};
const QStringList rdpAddress = {QStringLiteral("rdp://Administrator@10.1.2.3:3389")};
// A marker, not a path: the file's name is known only at run time. It also tells the last check of
// the test whether a file should be in the cache.
const QString connectionFile = QStringLiteral("(the connection file)");
// The package that gives this release a remote-desktop client.
const QString nothingInstalled = nothingToConnect(QSysInfo::productVersion() == QLatin1String("12") ? "freerdp2-x11"
                                                                                                    : "freerdp3-x11");
constexpr const char *freeRdp2 = "xfreerdp";
constexpr const char *freeRdp3 = "xfreerdp3";
using enum Handler;

// The constants above must stay above, as a file's globals are initialized from top to bottom.
// Fields left out of a Desktop mean no FreeRDP client and exit code 0. The last number is the
// client's exit code: 147 from xfreerdp expects connectionFailed(147), 132 from xfreerdp3 expects
// passwordRefused(132), 143 expects the certificate notice with a different path for each client,
// and 145 expects no notice.
const Row rows[] = {
    {{"content typing, a text editor only", false, false, none}, nullptr, {}, false, {nothingInstalled}},
    {{"content typing, a program for .rdp files and one for rdp://", false, true, works},
     "scheme-handler",
     rdpAddress,
     true,
     {}},
    {{"content typing, FreeRDP 2 only", false, false, none, freeRdp2}, freeRdp2, freeRdpArguments, false, {}},
    {{"typing by name, a program for .rdp files", true, true, works, freeRdp2},
     "rdp-file-client",
     {connectionFile},
     true,
     {}},
    {{"typing by name, a program for rdp:// only", true, false, works, freeRdp2},
     "scheme-handler",
     rdpAddress,
     true,
     {}},
    {{"typing by name, FreeRDP 2 only", true, false, none, freeRdp2}, freeRdp2, freeRdpArguments, false, {}},
    {{"FreeRDP 2 refusing a changed certificate", false, false, none, freeRdp2, 143},
     freeRdp2,
     freeRdpArguments,
     false,
     {certificateRefused(QStringLiteral("<config>/freerdp/known_hosts2"), "10.1.2.3", 3389)}},
    {{"FreeRDP 2 refused the login", false, false, none, freeRdp2, 147},
     freeRdp2,
     freeRdpArguments,
     false,
     {connectionFailed(147)}},
    {{"typing by name, nothing installed", true, false, none}, nullptr, {}, false, {nothingInstalled}},
    {{"content typing, FreeRDP 3 and its own rdp:// desktop file", false, false, freeRdps, freeRdp3},
     freeRdp3,
     freeRdpArguments,
     false,
     {}},
    {{"typing by name, FreeRDP 3 and its own rdp:// desktop file", true, false, freeRdps, freeRdp3},
     freeRdp3,
     freeRdpArguments,
     false,
     {}},
    {{"an rdp:// desktop file whose program is gone, FreeRDP 2", true, false, gone, freeRdp2},
     freeRdp2,
     freeRdpArguments,
     false,
     {}},
    {{"xdg-open fails to start the rdp:// program, FreeRDP 3", false, false, fails, freeRdp3},
     freeRdp3,
     freeRdpArguments,
     false,
     {}},
    {{"FreeRDP 3 refused the login", false, false, none, freeRdp3, 132},
     freeRdp3,
     freeRdpArguments,
     false,
     {passwordRefused(132)}},
    {{"FreeRDP 3 refusing a changed certificate", true, false, none, freeRdp3, 143},
     freeRdp3,
     freeRdpArguments,
     false,
     {certificateRefused(QStringLiteral("<config>/freerdp/server/10.1.2.3_3389.pem"), "10.1.2.3", 3389)}},
    {{"FreeRDP 3 ended by SIGTERM", false, false, none, freeRdp3, 145}, freeRdp3, freeRdpArguments, false, {}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace. It gives
// a failing case a readable name, as the case itself is only numbered.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.desktop.name;
}

class DesktopTest : public RemoteDesktopTest, public ::testing::WithParamInterface<Row> {};

TEST_P(DesktopTest, StartsTheDesktopsRemoteDesktopProgramAndNeverTheTextEditor)
{
    const Row &row = GetParam();
    // A failed ASSERT inside a helper only leaves that helper; the wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(install(row.desktop));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();

    if (row.starts) {
        const QString program = QString::fromLatin1(row.starts);
        // The fake writes its record under another name and renames it when complete, so once the
        // file exists all its arguments can be read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran(program); }, 20000)) << row.starts << " was not started";
        QStringList arguments = row.arguments;
        if (arguments == QStringList{connectionFile})
            arguments = {
                QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(thisProcessFile())};
        // The record ends with a newline, and SkipEmptyParts drops the empty piece after it.
        EXPECT_EQ(QString::fromUtf8(fileBytes(record(program))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  arguments);
    } else {
        QTest::qWait(1000); // time enough for a program handed over to the desktop to start
    }
    if (!row.notices.isEmpty()) {
        EXPECT_TRUE(notices.waitForNotices(row.notices.size(), 10000));
    }
    QStringList expectedNotices = row.notices;
    expectedNotices.replaceInStrings(QStringLiteral("<config>"), root.filePath(QStringLiteral("config")));
    // The whole list is compared, so an unexpected notice that has arrived by now fails the row as
    // well.
    EXPECT_EQ(notices.texts(), expectedNotices);
    EXPECT_FALSE(ran(QStringLiteral("editor")));

    // The password goes on the clipboard once the desktop says the program started.
    if (row.passwordOnClipboard) {
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() == password; }, 5000));
    }
    // Fetched only after the wait, because the clipboard owns this object and replaces it when its
    // content changes.
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clipboard, nullptr);
    if (row.passwordOnClipboard) {
        EXPECT_EQ(clipboard->text(), password);
        // Clipboard managers that know this hint keep the entry out of their history.
        EXPECT_EQ(clipboard->data(passwordHint), QByteArrayLiteral("secret"));
    } else {
        EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    }

    // The prefix matches both xfreerdp and xfreerdp3. The fake writes its pid, environment and
    // standard input before its record, so these files are complete here.
    if (row.starts && QLatin1String(row.starts).startsWith(QLatin1String("xfreerdp"))) {
        const QString freeRdp = QString::fromLatin1(row.starts);
        // The password reaches FreeRDP on its standard input alone.
        EXPECT_EQ(fileBytes(root.filePath(QStringLiteral("freerdp.stdin"))), password.toUtf8() + '\n');
        // "Pa55" is the plain ASCII start of the password, so the search does not depend on how
        // the rest is encoded.
        EXPECT_FALSE(fileBytes(root.filePath(QStringLiteral("freerdp.env"))).contains("Pa55"));
        EXPECT_FALSE(fileBytes(record(freeRdp)).contains("Pa55"));
        // It has ended (gone, or waiting to be reaped), so the client's end lets its QProcess go.
        const QString stat = QStringLiteral("/proc/%1/stat")
                                 .arg(QString::fromLatin1(
                                     fileBytes(root.filePath(QStringLiteral("freerdp.pid"))).trimmed()));
        // In /proc/<pid>/stat the state letter follows the command name in parentheses, as in
        // "1234 (xfreerdp) Z 1", where Z marks a zombie.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(stat) || fileBytes(stat).contains(") Z "); }, 10000));
    }
    // Only a program that opens the file gets one.
    EXPECT_EQ(rdpFilesInCache().isEmpty(), row.arguments != QStringList{connectionFile});
}

// Cases are named by row index, since the rows' names hold spaces and punctuation that GoogleTest
// does not accept. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::to_string(info.index); });

TEST_F(RemoteDesktopTest, TheConnectionFileIsGoneWhenTheProgramEnds)
{
    ASSERT_NO_FATAL_FAILURE(install({"typing by name, a program for .rdp files", true, true, none}));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran(QStringLiteral("rdp-file-client")); }, 20000));
    // The file must outlast the start of the program, which may still have to read it.
    EXPECT_EQ(rdpFilesInCache(), QStringList{thisProcessFile()});

    // The window was built with a reference to the context, so it goes first. Deleting it clears
    // the QPointer, which makes the delete in TearDown harmless.
    delete console.data();
    context.reset();
    EXPECT_EQ(rdpFilesInCache(), QStringList());
}

TEST_F(RemoteDesktopTest, AnAddressNoProgramCanTakeIsRefusedWithANotice)
{
    // With every kind of program present, a start that does not happen can only be due to the
    // address.
    ASSERT_NO_FATAL_FAILURE(install({"everything installed", true, true, works, freeRdp2}));
    for (const char *address : {"", "10.1.2.3\r\nusername:s:other", "10.1.2.3\n", "/cert:ignore", "user@10.1.2.3"}) {
        SCOPED_TRACE(QByteArray(address).toPercentEncoding().toStdString());
        ASSERT_NO_FATAL_FAILURE(openConsole(address));
        clickLink();
        // Read without waiting, so the refusal must have been reported by the time the click
        // returns.
        EXPECT_EQ(notices.takeTexts(), QStringList{byHand});
        EXPECT_EQ(rdpFilesInCache(), QStringList());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // The next openConsole overwrites the pointer without deleting the old window.
        delete console.data();
    }
    // One wait after the loop serves all the addresses, as a program started by any of them would
    // leave its record.
    QTest::qWait(1000);
    for (const QString &program :
         {QStringLiteral("rdp-file-client"), QStringLiteral("scheme-handler"), QString::fromLatin1(freeRdp2)})
        EXPECT_FALSE(ran(program)) << program.toStdString();
}
} // namespace
