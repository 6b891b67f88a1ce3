/*
 * Keeps one lease record per account and decides its standing by comparing times with the clock in
 * the rules. An expired record is not deleted: activate reads its end time to enforce the waiting
 * period and later overwrites it, while liveServer hides it from callers. No timer is involved, so
 * a lease ends once the clock reaches its end.
 */
#include "ServerLeases.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

QChar randomCharacter(QStringView alphabet)
{
    return alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
}

QString randomText(QStringView alphabet, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += randomCharacter(alphabet);
    return text;
}

// Fourteen characters with at least one of each class; never a "|", which would split a reply.
QString strongPassword()
{
    const QStringList classes = {QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ"), QStringLiteral("abcdefghijkmnpqrstuvwxyz"),
                                 QStringLiteral("23456789"), QStringLiteral("!@#$%^&*-_=+?")};
    QString password;
    for (const QString &alphabet : classes)
        password += randomCharacter(alphabet);
    password += randomText(classes.join(QString()), 10);
    // The four characters picked first stand in class order, so they are mixed with the ten that
    // follow.
    std::shuffle(password.begin(), password.end(), *QRandomGenerator::system());
    return password;
}

} // namespace

QString LeasedServer::stateText(const QDateTime &now) const
{
    if (isInstalling(now))
        return QStringLiteral("正在安装 ") + system;
    if (!poweredOn)
        return QStringLiteral("已关机");
    if (system.isEmpty())
        return QStringLiteral("未安装系统");
    return QStringLiteral("运行中");
}

ServerLeases::ServerLeases(const DemoRules &rules, QString remoteHost)
    : rules_(rules)
    , remoteHost_(std::move(remoteHost))
{
}

ServerLeases::Activation ServerLeases::activate(const QString &account, const QString &type)
{
    const QDateTime now = rules_.clock();
    const auto previous = servers_.constFind(account);
    if (previous != servers_.constEnd()) {
        // With a lease ending at 12:00 and a wait of 30 minutes, 11:59 gives AlreadyHolding, 12:00
        // to just before 12:30 gives TooSoonAfterExpiry, and 12:30 starts a new lease.
        if (now < previous->expiresAt)
            return Activation::AlreadyHolding;
        if (now < previous->expiresAt.addSecs(rules_.reactivationMinutes * 60))
            return Activation::TooSoonAfterExpiry;
    }
    const QString digits = QStringLiteral("0123456789");
    LeasedServer server;
    server.type = type;
    server.activatedAt = now;
    server.expiresAt = now.addSecs(rules_.leaseMinutes * 60);
    // A configured port is shared by all servers; with 0 they are numbered from 33891 upwards.
    const int port = rules_.remoteDesktopPort ? rules_.remoteDesktopPort : nextRemotePort_++;
    server.remoteAddress = QStringLiteral("%1:%2").arg(remoteHost_).arg(port);
    server.adminPassword = strongPassword();
    server.broadbandAccount = QStringLiteral("0") + randomText(digits, 10);
    server.broadbandPassword = randomText(digits, 8);
    servers_.insert(account, server);
    return Activation::Activated;
}

// The pointer leads into the hash, so use it before the next activate, whose insert may move or
// replace the record.
LeasedServer *ServerLeases::liveServer(const QString &account)
{
    const auto found = servers_.find(account);
    if (found == servers_.end() || rules_.clock() >= found->expiresAt)
        return nullptr;
    return &*found;
}
