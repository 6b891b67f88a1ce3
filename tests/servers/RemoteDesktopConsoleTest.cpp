#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Controls.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"

#include <QClipboard>
#include <QDir>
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

#include <sys/stat.h>

// The console's remote-desktop link on a real X server, with the desktop's own xdg-open choosing
// the program: a fake remote-desktop client registered for .rdp files in temporary XDG folders.

namespace {
const QString byHand = QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。");
const QString passwordHint = QStringLiteral("x-kde-passwordManagerHint");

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

unsigned modeOf(const QString &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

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
        // Without a desktop, xdg-open types a file by its content and takes an .rdp file for plain
        // text; in a desktop session (GNOME here) it types it by name, as the desktop's programs do.
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void TearDown() override
    {
        delete console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setPath(const char *variable, const QString &name) { qputenv(variable, QFile::encodeName(root.filePath(name))); }

    // The shared MIME database learns the .rdp type.
    void registerRdpType()
    {
        writeFile(root.filePath(QStringLiteral("data/mime/packages/x-rdp.xml")),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"application/x-rdp\"><comment>RDP file</comment><glob pattern=\"*.rdp\"/></mime-type>\n"
                  "</mime-info>\n");
        ASSERT_EQ(QProcess::execute(QStringLiteral("update-mime-database"), {root.filePath(QStringLiteral("data/mime"))}), 0);
    }

    // A fake remote-desktop client, the default program for .rdp files: it copies the file it is
    // given and then records its path.
    void registerFakeClient()
    {
        const QString client = root.filePath(QStringLiteral("fake-rdp-client"));
        writeFile(client,
                  QStringLiteral("#!/bin/sh\ncp \"$1\" '%1' && printf '%s' \"$1\" > '%2.part' && mv '%2.part' '%2'\n")
                      .arg(receivedCopy(), receivedPathFile())
                      .toUtf8(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        writeFile(root.filePath(QStringLiteral("data/applications/fake-rdp-client.desktop")),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Fake RDP client\nExec=%1 %f\n"
                                 "MimeType=application/x-rdp;\n")
                      .arg(client)
                      .toUtf8());
        writeFile(root.filePath(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\napplication/x-rdp=fake-rdp-client.desktop\n");
    }

    QString receivedCopy() const { return root.filePath(QStringLiteral("received.rdp")); }
    QString receivedPathFile() const { return root.filePath(QStringLiteral("received-path")); }
    bool clientRan() const { return QFile::exists(receivedPathFile()); }

    void openConsole(const char *address)
    {
        context.state.serverDetails = {gbkText(address), gbkText("运行中"), gbkText("Pa55|word"), {}, {}};
        console = new ServerConsoleWindow(context, &ownerWindow);
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    }

    void clickLink() { QTest::mouseClick(console->透明标签_连接远程桌面, Qt::LeftButton); }

    QStringList rdpFilesInCache() const
    {
        QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        return cache.entryList({QStringLiteral("*.rdp")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir root;
    NoticeAnswerer notices;
    AppContext context{Settings{QStringLiteral("https://127.0.0.1"), QStringLiteral("https://127.0.0.1/site")}};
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

TEST_F(RemoteDesktopTest, OpensTheConnectionFileInTheRegisteredClientWithThePasswordOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(registerRdpType());
    ASSERT_NO_FATAL_FAILURE(registerFakeClient());
    ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
    clickLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientRan(); }, 20000)) << "the fake client was not started";

    QFile pathFile(receivedPathFile());
    ASSERT_TRUE(pathFile.open(QIODevice::ReadOnly));
    const QString opened = QFile::decodeName(pathFile.readAll());
    EXPECT_EQ(QFileInfo(opened).path(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    EXPECT_EQ(modeOf(opened), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(opened).path()), 0700u);

    QFile copy(receivedCopy());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    QStringDecoder utf16(QStringConverter::Utf16LE);
    const QString text = utf16(bytes.mid(2));
    EXPECT_EQ(text.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("screen mode id:i:2"), QStringLiteral("session bpp:i:32"),
                           QStringLiteral("full address:s:10.1.2.3:3389"), QStringLiteral("username:s:Administrator"),
                           QString()}));
    EXPECT_FALSE(text.contains(QStringLiteral("Pa55")));
    EXPECT_FALSE(bytes.contains("Pa55"));

    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clipboard, nullptr);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Pa55|word"));
    EXPECT_EQ(clipboard->data(passwordHint), QByteArrayLiteral("secret"));
    EXPECT_EQ(notices.texts(), QStringList());
}

TEST_F(RemoteDesktopTest, AnAddressThatCannotGoIntoTheFileIsRefusedWithANotice)
{
    ASSERT_NO_FATAL_FAILURE(registerRdpType());
    ASSERT_NO_FATAL_FAILURE(registerFakeClient());
    for (const char *address : {"", "10.1.2.3\r\nusername:s:other", "10.1.2.3\n", "10.1.2.3\t"}) {
        SCOPED_TRACE(QByteArray(address).toPercentEncoding().toStdString());
        ASSERT_NO_FATAL_FAILURE(openConsole(address));
        clickLink();
        EXPECT_EQ(notices.takeTexts(), QStringList{byHand});
        EXPECT_EQ(rdpFilesInCache(), QStringList());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        delete console.data();
    }
    QTest::qWait(500);
    EXPECT_FALSE(clientRan());
}

TEST_F(RemoteDesktopTest, WithoutAProgramForTheFileTheUserIsToldToConnectByHand)
{
    struct Case {
        const char *name;
        bool typeKnown;
    };
    for (const Case &c : {Case{"nothing registered", false}, Case{"the type known, no program for it", true}}) {
        SCOPED_TRACE(c.name);
        if (c.typeKnown) {
            ASSERT_NO_FATAL_FAILURE(registerRdpType());
        }
        ASSERT_NO_FATAL_FAILURE(openConsole("10.1.2.3:3389"));
        clickLink();
        EXPECT_EQ(notices.takeTexts(), QStringList{byHand});
        delete console.data();
    }
}
} // namespace
