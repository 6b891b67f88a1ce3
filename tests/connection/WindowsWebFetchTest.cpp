#include "connection/WebFetch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <windows.h>

#include <gtest/gtest.h>

// The web fetch over the system's TLS against a real HTTPS peer on loopback: the demo service's
// site, which scripts/test-windows starts on Linux and names in DIALVPS_TEST_HTTPS_PEER (its base
// address) and DIALVPS_TEST_HTTPS_CA (its CA file, as a Windows path). Its /ip.txt holds its host.
namespace {

bool runningUnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

class WindowsWebFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (peer.isEmpty() || caFile.isEmpty())
            GTEST_SKIP() << "no HTTPS peer named: scripts/test-windows starts one and sets "
                            "DIALVPS_TEST_HTTPS_PEER and DIALVPS_TEST_HTTPS_CA";
        ASSERT_TRUE(QFile::exists(caFile)) << caFile.toStdString();
    }
    void TearDown() override { qunsetenv("DIALVPS_CA_FILE"); }

    // Through the wide environment: qputenv's bytes are read in the ANSI code page, which may lack
    // the name's characters.
    static void trust(const QString &file)
    {
        _wputenv_s(L"DIALVPS_CA_FILE", reinterpret_cast<const wchar_t *>(file.utf16()));
    }
    QByteArray host() const { return QUrl(QString::fromLatin1(peer)).host().toLatin1(); }

    const QByteArray peer = qgetenv("DIALVPS_TEST_HTTPS_PEER");
    const QString caFile = qEnvironmentVariable("DIALVPS_TEST_HTTPS_CA");
};

TEST_F(WindowsWebFetch, ReachesThePeerThroughItsCaFile)
{
    trust(caFile);
    int status = 0;
    EXPECT_EQ(webFetch(peer + "/ip.txt", {.returnedStatus = &status}), host());
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(webFetch(peer + "/no-such-file", {.returnedStatus = &status}).isEmpty());
    EXPECT_EQ(status, 404);
}

TEST_F(WindowsWebFetch, ReadsACaFileWhoseNameIsNotAscii)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString named = QDir(folder.path()).filePath(QStringLiteral("证书 ca.pem"));
    ASSERT_TRUE(QFile::copy(caFile, named));
    trust(named);
    EXPECT_EQ(webFetch(peer + "/ip.txt"), host());
}

TEST_F(WindowsWebFetch, RefusesThePeerWithoutItsCa)
{
    if (runningUnderWine())
        GTEST_SKIP() << "Wine's schannel accepts any certificate: only a real Windows machine can show the "
                        "refusal (the Linux web fetch tests cover it with OpenSSL)";
    int status = -1;
    EXPECT_EQ(webFetch(peer + "/ip.txt", {.returnedStatus = &status}), QByteArray());
    EXPECT_EQ(status, 0);
}

} // namespace
