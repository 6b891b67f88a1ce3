#include "ConnectionFileName.h"
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "remotedesktop/SessionCredential.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/LinkLabel.h"
#include "support/Controls.h"
#include "support/FileBytes.h"
#include "support/NoticeAnswerer.h"
#include "support/Printers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>
#include <wincred.h>

#include <gtest/gtest.h>

#include <optional>

// The console's remote-desktop link on Windows' own platform under Wine: a fake Remote Desktop
// Connection (fake_mstsc) in the system folder, and the same fake as the program for .rdp files;
// the credential read back from the store with the system's calls.

namespace {
const QString byHand = QStringLiteral("无法自动连接远程桌面，请单击复制远程连接地址，用远程桌面程序手动连接。");
const QString password = QStringLiteral("Pa55|word 云");
// The file type that the test registers for .rdp files, in the classes root: Wine's shell reads no
// per-user classes.
const QString testRdpType = QStringLiteral("dialvps.test.connection");

LPCWSTR wide(const QString &text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

QString systemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder, int(length));
}

struct Credential {
    DWORD type;
    QString user;
    QString password;
    DWORD persist;
    friend bool operator==(const Credential &, const Credential &) = default;
};

void PrintTo(const Credential &c, std::ostream *out)
{
    *out << "type " << c.type << ", user " << c.user.toStdString() << ", password " << c.password.toStdString()
         << ", persist " << c.persist;
}

std::optional<Credential> storedCredential(const QString &target)
{
    PCREDENTIALW held = nullptr;
    if (!CredReadW(wide(target), CRED_TYPE_DOMAIN_PASSWORD, 0, &held))
        return std::nullopt;
    // Windows itself hands a domain password's bytes to its authentication packages alone; Wine
    // gives them back, so that they can be checked here.
    Credential credential{held->Type, QString::fromWCharArray(held->UserName),
                          QString::fromUtf16(reinterpret_cast<const char16_t *>(held->CredentialBlob),
                                             held->CredentialBlobSize / 2),
                          held->Persist};
    CredFree(held);
    return credential;
}

QStringList remoteDesktopTargets()
{
    DWORD count = 0;
    PCREDENTIALW *credentials = nullptr;
    QStringList targets;
    if (CredEnumerateW(L"TERMSRV/*", 0, &count, &credentials)) {
        for (DWORD i = 0; i < count; ++i)
            targets += QString::fromWCharArray(credentials[i]->TargetName);
        CredFree(credentials);
    }
    return targets;
}

// A credential that the user keeps: saved for good, by a program that is not this client.
const Credential usersOwn{CRED_TYPE_DOMAIN_PASSWORD, QStringLiteral("someone"), QStringLiteral("theirs"),
                          CRED_PERSIST_LOCAL_MACHINE};

bool writeUsersOwn(const QString &target)
{
    std::wstring name = target.toStdWString(), user = usersOwn.user.toStdWString(),
                 secret = usersOwn.password.toStdWString();
    CREDENTIALW credential{};
    credential.Type = usersOwn.type;
    credential.TargetName = name.data();
    credential.CredentialBlobSize = DWORD(secret.size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(secret.data());
    credential.Persist = usersOwn.persist;
    credential.UserName = user.data();
    return CredWriteW(&credential, 0);
}

void setRegistryText(const QString &key, const QString &text)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, wide(key), nullptr, REG_SZ, text.utf16(),
                              DWORD((text.size() + 1) * 2)),
              ERROR_SUCCESS);
}

class WindowsRemoteDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QFile::exists(fake)) << "fake_mstsc is built beside the test";
        // The fakes take the places of the system's programs, and the test empties the store of
        // remote-desktop credentials: only in a Wine prefix, where no such program is installed (or
        // a fake that an earlier run left).
        ASSERT_TRUE(!QFile::exists(systemMstsc) || fileBytes(systemMstsc) == fileBytes(fake))
            << "a real Remote Desktop Connection is installed";
        const QString rdpType = QSettings(QStringLiteral("HKEY_CLASSES_ROOT\\.rdp"), QSettings::NativeFormat)
                                    .value(QStringLiteral("Default"))
                                    .toString();
        ASSERT_TRUE(rdpType.isEmpty() || rdpType == testRdpType) << "a program is installed for .rdp files";
        inTestPrefix = true;
        qputenv("DIALVPS_FAKE_MSTSC_RECORD", QDir::toNativeSeparators(record()).toUtf8());
        // Decoys that a search by name would find before the system folder: never started.
        const QString decoys = root.filePath(QStringLiteral("decoys"));
        ASSERT_TRUE(QDir().mkpath(decoys));
        ASSERT_TRUE(QFile::copy(fake, decoys + QStringLiteral("/mstsc.exe")));
        qputenv("PATH", QDir::toNativeSeparators(decoys).toLocal8Bit() + ';' + pathBefore);
        QDir::setCurrent(decoys);
        forgetRemoteDesktopCredentials();
    }

    void TearDown() override
    {
        endProgram();
        QDir::setCurrent(folderBefore);
        qputenv("PATH", pathBefore);
        if (inTestPrefix) {
            installMstsc(false);
            associateRdpFiles(false);
            forgetRemoteDesktopCredentials();
        }
    }

    // The test's Wine prefix keeps what a failed run left in the store.
    static void forgetRemoteDesktopCredentials()
    {
        for (const QString &target : remoteDesktopTargets())
            CredDeleteW(wide(target), CRED_TYPE_DOMAIN_PASSWORD, 0);
    }

    void installMstsc(bool installed)
    {
        QFile::remove(systemMstsc);
        if (installed) {
            ASSERT_TRUE(QFile::copy(fake, systemMstsc)) << systemMstsc.toStdString();
        }
    }

    // The fake as the program that the shell opens .rdp files with.
    void associateRdpFiles(bool associated)
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".rdp");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, wide(testRdpType));
        if (associated) {
            ASSERT_NO_FATAL_FAILURE(setRegistryText(QStringLiteral(".rdp"), testRdpType));
            ASSERT_NO_FATAL_FAILURE(setRegistryText(testRdpType + QStringLiteral("\\shell\\open\\command"),
                                                    QStringLiteral("\"%1\" \"%2\"")
                                                        .arg(QDir::toNativeSeparators(fake), QStringLiteral("%1"))));
        }
    }

    void clickLinkFor(const char *address)
    {
        context.emplace(Settings{QStringLiteral("https://127.0.0.1"), QStringLiteral("https://127.0.0.1/site")});
        context->state.serverDetails = {gbkText(address), gbkText("运行中"), toGbk(password), {}, {}};
        console = new ServerConsoleWindow(*context, &ownerWindow);
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
        QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton);
    }

    // The program ends, its end tasks with it.
    void endProgram()
    {
        delete console.data();
        context.reset();
    }

    QString record() const { return root.filePath(QStringLiteral("started.txt")); }

    // The fake's record, once it has run; empty when it did not run within the time.
    QStringList waitForRecord(int milliseconds) const
    {
        if (!QTest::qWaitFor([&] { return QFile::exists(record()); }, milliseconds))
            return {};
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static QString cacheFolder() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }
    static QString connectionFile() { return QDir(cacheFolder()).filePath(thisProcessFile()); }

    QTemporaryDir root;
    bool inTestPrefix = false;
    const QByteArray pathBefore = qgetenv("PATH");
    const QString folderBefore = QDir::currentPath();
    const QString fake = QCoreApplication::applicationDirPath() + QStringLiteral("/fake_mstsc.exe");
    const QString systemMstsc = QDir(systemFolder()).filePath(QStringLiteral("mstsc.exe"));
    NoticeAnswerer notices;
    std::optional<AppContext> context;
    QWidget ownerWindow;
    QPointer<ServerConsoleWindow> console;
};

enum class Before { nothing, earlierRun, usersOwn };
enum class Started { nothing, mstsc, rdpFileProgram };

struct Case {
    const char *name;
    const char *address;
    const char *target; // the credential's, none for an address that is none
    Before before;
    bool mstscInstalled;
    bool rdpFilesAssociated;
    Started started;
    const char *mstscArgument;
    bool passwordOnClipboard;
    bool connectByHand;
};

TEST_F(WindowsRemoteDesktopTest, TheLinkStartsRemoteDesktopConnectionWithASessionCredentialOrFallsBack)
{
    const Case cases[] = {
        {"Remote Desktop Connection given the address, ahead of the file's program", "10.1.2.3:3389",
         "TERMSRV/10.1.2.3", Before::nothing, true, true, Started::mstsc, "/v:10.1.2.3:3389", false, false},
        {"an IPv6 address with a port", "[fd00::5]:4000", "TERMSRV/fd00::5", Before::nothing, true, false,
         Started::mstsc, "/v:[fd00::5]:4000", false, false},
        {"a host name; the credential an earlier run left is replaced", "vps7.example.net", "TERMSRV/vps7.example.net",
         Before::earlierRun, true, false, Started::mstsc, "/v:vps7.example.net", false, false},
        {"the user's own credential for the host is kept; the password waits on the clipboard", "10.1.2.3",
         "TERMSRV/10.1.2.3", Before::usersOwn, true, false, Started::mstsc, "/v:10.1.2.3", true, false},
        {"without Remote Desktop Connection, the file's program", "10.1.2.3:3389", "TERMSRV/10.1.2.3", Before::nothing,
         false, true, Started::rdpFileProgram, nullptr, true, false},
        {"with neither, connect by hand", "10.1.2.3:3389", "TERMSRV/10.1.2.3", Before::nothing, false, false,
         Started::nothing, nullptr, false, true},
        {"no address: an option after a space", "10.1.2.3 /admin", nullptr, Before::nothing, true, true,
         Started::nothing, nullptr, false, true},
    };
    const Credential ours{CRED_TYPE_DOMAIN_PASSWORD, QStringLiteral("Administrator"), password, CRED_PERSIST_SESSION};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = QString::fromLatin1(c.target);
        QFile::remove(record());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ASSERT_NO_FATAL_FAILURE(installMstsc(c.mstscInstalled));
        ASSERT_NO_FATAL_FAILURE(associateRdpFiles(c.rdpFilesAssociated));
        forgetRemoteDesktopCredentials();
        if (c.before == Before::earlierRun) {
            ASSERT_TRUE(storeSessionCredential(target, QStringLiteral("Administrator"), QStringLiteral("old")));
        } else if (c.before == Before::usersOwn) {
            ASSERT_TRUE(writeUsersOwn(target));
        }

        ASSERT_NO_FATAL_FAILURE(clickLinkFor(c.address));
        // A program started in error has a second to show itself.
        const QStringList started = waitForRecord(c.started == Started::nothing ? 1000 : 20000);
        const Credential expected = c.before == Before::usersOwn ? usersOwn : ours;
        QStringList expectedStart;
        if (c.started == Started::mstsc) {
            expectedStart = {QStringLiteral("program ") + QDir::toNativeSeparators(systemMstsc),
                             QStringLiteral("argument ") + QLatin1String(c.mstscArgument)};
        } else if (c.started == Started::rdpFileProgram) {
            expectedStart = {QStringLiteral("program ") + QDir::toNativeSeparators(fake),
                             QStringLiteral("argument ") + QDir::toNativeSeparators(connectionFile())};
        }
        if (c.started != Started::nothing) // the credential is in the store as the program starts
            expectedStart += QStringLiteral("credential %1 %2").arg(target, expected.user);
        EXPECT_EQ(started, expectedStart);
        EXPECT_EQ(QFile::exists(connectionFile()), c.started == Started::rdpFileProgram);
        if (c.target) {
            EXPECT_EQ(storedCredential(target), expected);
        } else {
            EXPECT_EQ(remoteDesktopTargets(), QStringList());
        }
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.passwordOnClipboard ? password : QStringLiteral("before"));
        if (c.passwordOnClipboard) {
            EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory")))
                << "the password is not marked secret";
        }
        EXPECT_EQ(notices.takeTexts(), c.connectByHand ? QStringList{byHand} : QStringList());

        endProgram();
        EXPECT_FALSE(QFile::exists(connectionFile()));
        if (c.before == Before::usersOwn) {
            EXPECT_EQ(storedCredential(target), usersOwn);
            CredDeleteW(wide(target), CRED_TYPE_DOMAIN_PASSWORD, 0);
        }
        EXPECT_EQ(remoteDesktopTargets(), QStringList()) << "left in the store after the end";
    }
}

TEST_F(WindowsRemoteDesktopTest, ASecondClickWhileRemoteDesktopConnectionRunsStartsNoOther)
{
    ASSERT_NO_FATAL_FAILURE(installMstsc(true));
    const QString stay = root.filePath(QStringLiteral("session runs"));
    ASSERT_TRUE(QFile(stay).open(QIODevice::WriteOnly));
    qputenv("DIALVPS_FAKE_MSTSC_STAY", QDir::toNativeSeparators(stay).toUtf8());
    ASSERT_NO_FATAL_FAILURE(clickLinkFor("10.1.2.4:3389"));
    EXPECT_FALSE(waitForRecord(20000).isEmpty());

    QFile::remove(record());
    QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton);
    EXPECT_EQ(waitForRecord(1000), QStringList()) << "a second session was started";

    // Once the session has ended, a click starts a new one.
    QFile::remove(stay);
    QTest::qWait(1000);
    QTest::mouseClick(control<LinkLabel>(console, "透明标签_连接远程桌面"), Qt::LeftButton);
    EXPECT_FALSE(waitForRecord(20000).isEmpty());
    qunsetenv("DIALVPS_FAKE_MSTSC_STAY");
}
} // namespace
