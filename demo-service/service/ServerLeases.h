#pragma once

#include "DemoRules.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// One server lent to an account, with its credentials and its power and system state.
struct LeasedServer {
    QString type;
    QDateTime activatedAt;
    QDateTime expiresAt;
    QString remoteAddress; // host:port for remote desktop
    QString adminPassword;
    QString broadbandAccount;
    QString broadbandPassword;
    bool poweredOn = true;
    QString system;          // empty until a system is installed
    QDateTime installDoneAt; // an installation of `system` runs until then

    bool isInstalling(const QDateTime &now) const { return installDoneAt.isValid() && now < installDoneAt; }
    // The state as the management centre shows it.
    QString stateText(const QDateTime &now) const;
};

// The servers of all accounts. An account holds at most one server at a time and may activate
// another only some time after the previous one expired.
class ServerLeases {
public:
    ServerLeases(const DemoRules &rules, QString remoteHost);

    enum class Activation { Activated, AlreadyHolding, TooSoonAfterExpiry };

    Activation activate(const QString &account, const QString &type);
    // The account's server while its lease runs, else null.
    LeasedServer *liveServer(const QString &account);

private:
    const DemoRules &rules_;
    QString remoteHost_;
    int nextRemotePort_ = 33891;
    QHash<QString, LeasedServer> servers_; // the latest server of each account, expired or not
};
