#include "ConnectionFileName.h"
#include "RemoteDesktopNotices.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "support/FileBytes.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The console's remote-desktop link on a real X server, with the desktop's own xdg-mime and
// xdg-open choosing the program: fake programs registered in temporary XDG folders, and a fake
// FreeRDP client first on a PATH that holds no real one.

namespace {
const QString passwordHint = QStringLiteral("x-kde-passwordManagerHint");
const QString password = QStringLiteral("Pa55|word 密");
constexpr QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner;

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    if (permissions) {
        ASSERT_TRUE(file.setPermissions(permissions));
    }
}

// What the desktop has: its kind and the programs installed.
struct Desktop {
    const char *name;
    bool typesByName;    // a GNOME session types files by their name; without a desktop, by content
    bool rdpFileProgram; // a program for the .rdp type, which the desktop then knows
    bool schemeHandler;  // a program for rdp:// addresses
    bool freeRdp;        // FreeRDP's client on the PATH
    int freeRdpExit = 0; // how that client ends
};

class RemoteDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Nothing from the machine's own desktop set-up takes part: every XDG folder is ours.
        setPath("XDG_DATA_HOME", QStringLiteral("data"));
        setPath("XDG_DATA_DIRS", QStringLiteral("system-data"));
        setPath("XDG_CONFIG_HOME", QStringLiteral("config"));
        setPath("XDG_CONFIG_DIRS", QStringLiteral("system-config"));
        setPath("XDG_CACHE_HOME", QStringLiteral("cache"));
        ASSERT_NO_FATAL_FAILURE(makePathWithoutFreeRdp());
        // A text editor is the default for the types a desktop gives an .rdp file by its content.
        ASSERT_NO_FATAL_FAILURE(
            installProgram(QStringLiteral("editor"), QStringLiteral("text/plain;application/octet-stream;")));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void TearDown() override
    {
        delete console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("PATH", originalPath);
    }

    void setPath(const char *variable, const QString &name)
    {
        qputenv(variable, QFile::encodeName(root.filePath(name)));
    }

    // The PATH's programs but FreeRDP's clients, which the machine may have: the fake one goes in
    // the first folder when a case installs it. One folder for the whole run: Qt keeps the path of
    // xdg-open it found first.
    void makePathWithoutFreeRdp()
    {
        static QTemporaryDir tools;
        static const bool linked = [&] {
            for (const QString &folder :
                 QString::fromLocal8Bit(originalPath).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
                for (const QFileInfo &program : QDir(folder).entryInfoList(QDir::Files | QDir::Executable)) {
                    if (!program.fileName().contains(QLatin1String("freerdp"))
                        && !QFile::exists(tools.filePath(program.fileName())))
                        QFile::link(program.absoluteFilePath(), tools.filePath(program.fileName()));
                }
            }
            return tools.isValid();
        }();
        ASSERT_TRUE(linked);
        ASSERT_TRUE(QDir().mkpath(fakeBin()));
        qputenv("PATH", QFile::encodeName(fakeBin() + QLatin1Char(':') + tools.path()));
    }

    QString fakeBin() const { return root.filePath(QStringLiteral("bin")); }
    QString record(const QString &program) const { return root.filePath(program + QStringLiteral(".args")); }
    bool ran(const QString &program) const { return QFile::exists(record(program)); }

    // A program that records its arguments, one a line, and is the default for the types.
    void installProgram(const QString &name, const QString &types)
    {
        const QString program = root.filePath(name);
        writeFile(program,
                  QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                      .arg(record(name))
                      .toUtf8(),
                  executable);
        writeFile(root.filePath(QStringLiteral("data/applications/fake-%1.desktop").arg(name)),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Fake %1\nExec=%2 %u\nMimeType=%3\n")
                      .arg(name, program, types)
                      .toUtf8());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("config"))));
        QFile list(root.filePath(QStringLiteral("config/mimeapps.list")));
        const bool isNew = !list.exists();
        ASSERT_TRUE(list.open(QIODevice::Append));
        if (isNew)
            list.write("[Default Applications]\n");
        for (const QString &type : types.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            list.write(QStringLiteral("%1=fake-%2.desktop\n").arg(type, name).toUtf8());
    }

    // The shared MIME database learns the .rdp type, as a remote-desktop program's package teaches it.
    void installRdpFileProgram()
    {
        writeFile(
            root.filePath(QStringLiteral("data/mime/packages/x-rdp.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-rdp\"><comment>RDP file</comment><glob pattern=\"*.rdp\"/></mime-type>\n"
            "</mime-info>\n");
        ASSERT_EQ(QProcess::execute(QStringLiteral("update-mime-database"),
                                    {root.filePath(QStringLiteral("data/mime"))}),
                  0);
        installProgram(QStringLiteral("rdp-file-client"), QStringLiteral("application/x-rdp;"));
        // The client copies the file it is given: the client ends it may be gone.
        writeFile(root.filePath(QStringLiteral("rdp-file-client")),
                  QStringLiteral(
                      "#!/bin/sh\ncp \"$1\" '%1' && printf '%s\\n' \"$@\" > '%2.part' && mv '%2.part' '%2'\n")
                      .arg(root.filePath(QStringLiteral("received.rdp")), record(QStringLiteral("rdp-file-client")))
                      .toUtf8(),
                  executable);
    }

    // A FreeRDP client that records its arguments, its environment and its standard input, then
    // ends with the exit code.
    void installFreeRdp(int exitCode)
    {
        writeFile(QDir(fakeBin()).filePath(QStringLiteral("xfreerdp")),
                  QStringLiteral("#!/bin/sh\necho $$ > '%5'\nenv > '%1'\ncat > '%2'\n"
                                 "printf '%s\\n' \"$@\" > '%3.part' && mv '%3.part' '%3'\nexit %4\n")
                      .arg(root.filePath(QStringLiteral("freerdp.env")), root.filePath(QStringLiteral("freerdp.stdin")),
                           record(QStringLiteral("xfreerdp")))
                      .arg(exitCode)
                      .arg(root.filePath(QStringLiteral("freerdp.pid")))
                      .toUtf8(),
                  executable);
    }

    void install(const Desktop &desktop)
    {
        if (desktop.typesByName)
            qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
        if (desktop.rdpFileProgram) {
            ASSERT_NO_FATAL_FAILURE(installRdpFileProgram());
        }
        if (desktop.schemeHandler) {
            ASSERT_NO_FATAL_FAILURE(
                installProgram(QStringLiteral("scheme-handler"), QStringLiteral("x-scheme-handler/rdp;")));
        }
        if (desktop.freeRdp) {
            ASSERT_NO_FATAL_FAILURE(installFreeRdp(desktop.freeRdpExit));
        }
    }

    void openConsole(const char *address)
    {
        context->state.serverDetails = {gbkText(address),
                                        gbkText("运行中"),
                                        gbkText(password.toUtf8().constData()),
                                        {},
                                        {}};
        console = new ServerConsoleWindow(*context, &ownerWindow);
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    }

    void clickLink() { QTest::mouseClick(console->透明标签_连接远程桌面, Qt::LeftButton); }

    QStringList rdpFilesInCache() const
    {
        QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        return cache.entryList({QStringLiteral("*.rdp")}, QDir::Files | QDir::Hidden);
    }

    const QByteArray originalPath = qgetenv("PATH");
    QTemporaryDir root;
    NoticeAnswerer notices;
    std::unique_ptr<AppContext> context = std::make_unique<AppContext>(
        Settings{QStringLiteral("https://127.0.0.1"), QStringLiteral("https://127.0.0.1/site")});
    QWidget ownerWindow;
    QPointer<ServerConsoleWindow> console;
};

TEST_F(RemoteDesktopTest, TheLinkSitsInFreeSpaceOfTheDetailsGroupAndLooksLikeTheOtherLinks)
{
    openConsole("10.1.2.3:3389");
    LinkLabel *link = console->透明标签_连接远程桌面;
    EXPECT_EQ(link->objectName(), QStringLiteral("透明标签_连接远程桌面"));
    EXPECT_EQ(link->text(), QStringLiteral("连接远程桌面"));
    EXPECT_EQ(link->parentWidget(), console->分组框3);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), linkColour);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->font(), console->透明标签_远程连接地址->font());
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(console->分组框3->rect().contains(link->geometry()));
    EXPECT_GE(link->width(), link->sizeHint().width()); // the whole caption shows
    // Clear of every other control of the group, the screenshot box and its status included.
    for (QWidget *other : console->分组框3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != link) {
            EXPECT_FALSE(link->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
}

// A desktop, and what a click on the link does there.
struct Row {
    Desktop desktop;
    const char *starts; // the program that starts, or none
    QStringList arguments;
    bool passwordOnClipboard;
    QStringList notices;
};

const QString freeRdp = QStringLiteral("xfreerdp");
const QStringList freeRdpArguments = {QStringLiteral("/v:10.1.2.3:3389"), QStringLiteral("/u:Administrator"),
                                      QStringLiteral("/from-stdin:force"), QStringLiteral("/cert:tofu")};
const QString connectionFile = QStringLiteral("(the connection file)");

const Row rows[] = {
    {{"content typing, a text editor only", false, false, false, false}, nullptr, {}, false, {byHand}},
    {{"content typing, a program for .rdp files and one for rdp://", false, true, true, false},
     "scheme-handler",
     {QStringLiteral("rdp://Administrator@10.1.2.3:3389")},
     true,
     {}},
    {{"content typing, FreeRDP only", false, false, false, true}, "xfreerdp", freeRdpArguments, false, {}},
    {{"typing by name, a program for .rdp files", true, true, true, true},
     "rdp-file-client",
     {connectionFile},
     true,
     {}},
    {{"typing by name, a program for rdp:// only", true, false, true, true},
     "scheme-handler",
     {QStringLiteral("rdp://Administrator@10.1.2.3:3389")},
     true,
     {}},
    {{"typing by name, FreeRDP only", true, false, false, true}, "xfreerdp", freeRdpArguments, false, {}},
    {{"FreeRDP refusing a changed certificate", false, false, false, true, 143},
     "xfreerdp",
     freeRdpArguments,
     false,
     {certificateRefused}},
    {{"FreeRDP refused the login", false, false, false, true, 147},
     "xfreerdp",
     freeRdpArguments,
     false,
     {connectionFailed147}},
    {{"typing by name, nothing installed", true, false, false, false}, nullptr, {}, false, {byHand}},
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.desktop.name;
}

class DesktopTest : public RemoteDesktopTest, public ::testing::WithParamInterface<Row> {};

TEST_P(DesktopTest, StartsTheDesktopsRemoteDesktopProgramAndNeverTheTextEditor)
{
    const Row &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(install(row.desktop));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();

    if (row.starts) {
        const QString program = QString::fromLatin1(row.starts);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran(program); }, 20000)) << row.starts << " was not started";
        QStringList arguments = row.arguments;
        if (arguments == QStringList{connectionFile})
            arguments = {
                QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(thisProcessFile())};
        EXPECT_EQ(QString::fromUtf8(fileBytes(record(program))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  arguments);
    } else {
        QTest::qWait(1000); // time enough for a program handed over to the desktop to start
    }
    if (!row.notices.isEmpty()) {
        EXPECT_TRUE(notices.waitForNotices(row.notices.size(), 10000));
    }
    EXPECT_EQ(notices.texts(), row.notices);
    EXPECT_FALSE(ran(QStringLiteral("editor")));

    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clipboard, nullptr);
    if (row.passwordOnClipboard) {
        EXPECT_EQ(clipboard->text(), password);
        EXPECT_EQ(clipboard->data(passwordHint), QByteArrayLiteral("secret"));
    } else {
        EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    }

    if (row.starts && QLatin1String(row.starts) == freeRdp) {
        // The password reaches FreeRDP on its standard input alone.
        EXPECT_EQ(fileBytes(root.filePath(QStringLiteral("freerdp.stdin"))), password.toUtf8() + '\n');
        EXPECT_FALSE(fileBytes(root.filePath(QStringLiteral("freerdp.env"))).contains("Pa55"));
        EXPECT_FALSE(fileBytes(record(freeRdp)).contains("Pa55"));
        // It has ended (gone, or waiting to be reaped), so the client's end lets its QProcess go.
        const QString stat = QStringLiteral("/proc/%1/stat")
                                 .arg(QString::fromLatin1(
                                     fileBytes(root.filePath(QStringLiteral("freerdp.pid"))).trimmed()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(stat) || fileBytes(stat).contains(") Z "); }, 10000));
    }
    // Only a program that opens the file gets one.
    EXPECT_EQ(rdpFilesInCache().isEmpty(), row.arguments != QStringList{connectionFile});
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::to_string(info.index); });

TEST_F(RemoteDesktopTest, TheConnectionFileIsGoneWhenTheProgramEnds)
{
    ASSERT_NO_FATAL_FAILURE(install({"typing by name, a program for .rdp files", true, true, false, false}));
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran(QStringLiteral("rdp-file-client")); }, 20000));
    EXPECT_EQ(rdpFilesInCache(), QStringList{thisProcessFile()});

    delete console.data();
    context.reset();
    EXPECT_EQ(rdpFilesInCache(), QStringList());
}

TEST_F(RemoteDesktopTest, AnAddressNoProgramCanTakeIsRefusedWithANotice)
{
    ASSERT_NO_FATAL_FAILURE(install({"everything installed", true, true, true, true}));
    for (const char *address : {"", "10.1.2.3\r\nusername:s:other", "10.1.2.3\n", "/cert:ignore", "user@10.1.2.3"}) {
        SCOPED_TRACE(QByteArray(address).toPercentEncoding().toStdString());
        ASSERT_NO_FATAL_FAILURE(openConsole(address));
        clickLink();
        EXPECT_EQ(notices.takeTexts(), QStringList{byHand});
        EXPECT_EQ(rdpFilesInCache(), QStringList());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        delete console.data();
    }
    QTest::qWait(1000);
    for (const QString &program : {QStringLiteral("rdp-file-client"), QStringLiteral("scheme-handler"), freeRdp})
        EXPECT_FALSE(ran(program)) << program.toStdString();
}
} // namespace
