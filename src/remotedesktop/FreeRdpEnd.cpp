#include "remotedesktop/FreeRdpEnd.h"

#include "remotedesktop/RemoteAddress.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int defaultPort = 3389;

int portOf(const RemoteAddress &server)
{
    return server.port ? server.port : defaultPort;
}

// The ways the client ends that tell the user something.
enum class Failure { none, password, certificate, connection, display, option };

struct ExitRow {
    FreeRdpVersion version;
    int exitCode;
    Failure failure;
};

// FreeRDP 2 ends a refused login and an address where nothing listens alike (147), a session the
// server dropped with 131, and without a display with 1; FreeRDP 3 a refused login with 132, a
// session stopped by SIGTERM with 145, no display with 136 and an rdp:// address with 255. Both end
// a refused certificate with 143 and an option they do not take with 23.
constexpr ExitRow exitRows[] = {
    {FreeRdpVersion::two, 147, Failure::connection},    {FreeRdpVersion::two, 143, Failure::certificate},
    {FreeRdpVersion::two, 131, Failure::none},          {FreeRdpVersion::two, 1, Failure::display},
    {FreeRdpVersion::two, 23, Failure::option},         {FreeRdpVersion::three, 132, Failure::password},
    {FreeRdpVersion::three, 143, Failure::certificate}, {FreeRdpVersion::three, 147, Failure::connection},
    {FreeRdpVersion::three, 145, Failure::none},        {FreeRdpVersion::three, 136, Failure::display},
    {FreeRdpVersion::three, 23, Failure::option},       {FreeRdpVersion::three, 255, Failure::option},
};

Failure failureOf(FreeRdpVersion version, int exitCode)
{
    for (const ExitRow &row : exitRows) {
        if (row.version == version && row.exitCode == exitCode)
            return row.failure;
    }
    // Any other code from 128 on is one of FreeRDP's connection errors.
    return exitCode >= 128 ? Failure::connection : Failure::none;
}

QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + path.mid(home.size()) : path;
}
} // namespace

FreeRdpVersion freeRdpVersionOf(const QString &programPath)
{
    return QFileInfo(programPath).fileName().endsWith(QLatin1Char('3')) ? FreeRdpVersion::three : FreeRdpVersion::two;
}

QString freeRdpEndNotice(FreeRdpVersion version, FreeRdpEnding ending, const RemoteAddress &server,
                         const QString &configHome)
{
    if (ending.bySignal)
        return {};
    const QString byHand = QStringLiteral("或单击复制远程连接地址和密码，用远程桌面程序手动连接。");
    switch (failureOf(version, ending.exitCode)) {
    case Failure::none:
        return {};
    case Failure::password:
        return QStringLiteral("远程桌面登录失败（FreeRDP 退出码 %1）：服务器不接受管理员密码，请刷新服务器信息后重试，")
                   .arg(ending.exitCode)
               + byHand;
    case Failure::certificate:
        return QStringLiteral("远程桌面程序拒绝了服务器的证书：它与上次连接时记下的不同（重装系统后会这样）。"
                              "如确认无误，请删除远程桌面程序记下的该服务器证书（%1 中 %2 端口 %3 的记录）后重试，"
                              "或单击复制远程连接地址，用远程桌面程序手动连接。")
            .arg(shownPath(freeRdpCertificateStore(version, configHome, server)), server.host)
            .arg(portOf(server));
    case Failure::connection:
        return QStringLiteral("远程桌面连接失败（FreeRDP 退出码 %1），请确认服务器已开机、网络畅通后重试，")
                   .arg(ending.exitCode)
               + byHand;
    case Failure::display:
        return QStringLiteral("远程桌面程序无法打开窗口（FreeRDP 退出码 %1：没有可用的图形显示），请在图形桌面中重试，")
                   .arg(ending.exitCode)
               + byHand;
    case Failure::option:
        return QStringLiteral("远程桌面程序不接受本软件给它的连接参数（FreeRDP 退出码 %1），请更新远程桌面程序后重试，")
                   .arg(ending.exitCode)
               + byHand;
    }
    return {};
}

QString freeRdpCertificateStore(FreeRdpVersion version, const QString &configHome, const RemoteAddress &server)
{
    const QDir freeRdp(QDir(configHome).filePath(QStringLiteral("freerdp")));
    if (version == FreeRdpVersion::two)
        return freeRdp.filePath(QStringLiteral("known_hosts2"));
    return freeRdp.filePath(QStringLiteral("server/%1_%2.pem").arg(server.host).arg(portOf(server)));
}

QByteArray withoutKnownHost(const QByteArray &knownHosts, const RemoteAddress &server)
{
    const QByteArray prefix = server.host.toLatin1() + ' ' + QByteArray::number(portOf(server)) + ' ';
    QByteArray kept;
    qsizetype start = 0;
    while (start < knownHosts.size()) {
        qsizetype end = knownHosts.indexOf('\n', start);
        end = end < 0 ? knownHosts.size() : end + 1;
        const QByteArray line = knownHosts.mid(start, end - start);
        if (!line.startsWith(prefix))
            kept += line;
        start = end;
    }
    return kept;
}
