#pragma once

#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"
#include "support/FileBytes.h"
#include "support/NoticeAnswerer.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The console's remote-desktop link on a real X server, with the desktop's own xdg-mime and
// xdg-open choosing the program: fake programs registered in temporary XDG folders, and a fake
// FreeRDP client first on a PATH that holds no real one.

inline const QString passwordHint = QStringLiteral("x-kde-passwordManagerHint");
inline const QString password = QStringLiteral("Pa55|word 密");
inline constexpr QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner;

inline void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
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

// The program for rdp:// addresses.
enum class Handler {
    none,
    works,
    freeRdps, // FreeRDP 3's own desktop file, whose client refuses rdp:// addresses
    gone,     // its desktop file names a program that was removed
    fails     // xdg-open fails to start it (as for a program that needs a terminal where there is none)
};

// What the desktop has: its kind and the programs installed.
struct Desktop {
    const char *name;
    bool typesByName;    // a GNOME session types files by their name; without a desktop, by content
    bool rdpFileProgram; // a program for the .rdp type, which the desktop then knows
    Handler schemeHandler;
    const char *freeRdp = nullptr; // FreeRDP's client on the PATH: xfreerdp (2) or xfreerdp3
    int freeRdpExit = 0;           // how that client ends; -1: it runs until it is stopped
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

    // A program that records its arguments, one a line, and is the default for the types; its
    // desktop file starts execName when given.
    void installProgram(const QString &name, const QString &types, const QString &execName = {})
    {
        const QString program = root.filePath(name);
        writeFile(program,
                  QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                      .arg(record(name))
                      .toUtf8(),
                  executable);
        writeFile(root.filePath(QStringLiteral("data/applications/fake-%1.desktop").arg(name)),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Fake %1\nExec=%2 %u\nMimeType=%3\n")
                      .arg(name, execName.isEmpty() ? program : execName, types)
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

    // A FreeRDP client that records its arguments, its environment, its standard input and each
    // start, then ends with the exit code, or on SIGTERM as FreeRDP 3 does when it is -1.
    void installFreeRdp(const QString &name, int exitCode)
    {
        const QString end = exitCode < 0 ? QStringLiteral("trap 'exit 145' TERM\nwhile :; do sleep 0.1; done\n")
                                         : QStringLiteral("exit %1\n").arg(exitCode);
        writeFile(QDir(fakeBin()).filePath(name),
                  QStringLiteral("#!/bin/sh\necho $$ > '%4'\necho $$ >> '%4.all'\nenv > '%1'\ncat > '%2'\n"
                                 "printf '%s\\n' \"$@\" > '%3.part' && mv '%3.part' '%3'\n")
                          .arg(root.filePath(QStringLiteral("freerdp.env")),
                               root.filePath(QStringLiteral("freerdp.stdin")), record(name),
                               root.filePath(QStringLiteral("freerdp.pid")))
                          .toUtf8()
                      + end.toUtf8(),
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
        const QString scheme = QStringLiteral("x-scheme-handler/rdp;");
        switch (desktop.schemeHandler) {
        case Handler::none:
            break;
        case Handler::works:
            ASSERT_NO_FATAL_FAILURE(installProgram(QStringLiteral("scheme-handler"), scheme));
            break;
        case Handler::freeRdps: // as FreeRDP 3's package has it, its client first on the PATH
            ASSERT_NO_FATAL_FAILURE(installProgram(QStringLiteral("xfreerdp3-file"), scheme,
                                                   QDir(fakeBin()).filePath(QStringLiteral("xfreerdp3"))));
            break;
        case Handler::gone:
            ASSERT_NO_FATAL_FAILURE(
                installProgram(QStringLiteral("scheme-handler"), scheme, root.filePath(QStringLiteral("removed"))));
            break;
        case Handler::fails:
            ASSERT_NO_FATAL_FAILURE(installProgram(QStringLiteral("scheme-handler"), scheme));
            ASSERT_NO_FATAL_FAILURE(
                writeFile(QDir(fakeBin()).filePath(QStringLiteral("xdg-open")), "#!/bin/sh\nexit 4\n", executable));
            break;
        }
        if (desktop.freeRdp) {
            ASSERT_NO_FATAL_FAILURE(installFreeRdp(QString::fromLatin1(desktop.freeRdp), desktop.freeRdpExit));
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

    void clickLink() { QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton); }

    // The processes whose command line holds the text.
    static QList<qint64> processesWith(const QByteArray &text)
    {
        QList<qint64> found;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            if (isPid && fileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(text))
                found.append(pid);
        }
        return found;
    }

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
