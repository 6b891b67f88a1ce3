#pragma once

#include "AccountBook.h"
#include "DemoRules.h"
#include "ServerLeases.h"

#include "connection/Gbk.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// What the service knows about one client connection: the account logged in on it. Requests
// that name an account are answered only for that account.
struct ServiceSession {
    QString account;
};

// The service's side of the wire protocol: one request's GBK bytes in, the reply's bytes out.
class ServiceProtocol {
public:
    // Hands a registration code to the phone's owner (the demo prints it).
    using SmsSender = std::function<void(const QString &phone, const QString &code)>;

    ServiceProtocol(DemoRules rules, QString remoteHost, SmsSender sendSms);

    AccountBook &accounts() { return accounts_; }
    // Answers one request; empty bytes when the request gets no reply (unknown verb, no text).
    QByteArray handle(const QByteArray &request, ServiceSession &session);
    // The JPEG of the latest 截图, empty before the first.
    QByteArray latestScreenshot() const { return screenshot_; }
    // Told of a server that was activated or given a new system.
    std::function<void(const LeasedServer &server)> serverChanged = [](const LeasedServer &) {};

private:
    QStringList login(const QStringList &fields, ServiceSession &session);
    QStringList requestCode(const QStringList &fields);
    QStringList registerAccount(const QStringList &fields);
    QStringList query(const QString &account, const ServiceSession &session);
    QStringList activate(const QStringList &fields, const ServiceSession &session);
    QStringList manage(const QString &account, const ServiceSession &session);
    QStringList power(const QString &action, const QString &account, const ServiceSession &session);
    QStringList reinstall(const QString &systemCode, const QString &account, const ServiceSession &session);
    QStringList screenshot(const QString &account, const ServiceSession &session);
    // The account's live server if the account is the one logged in on this connection.
    LeasedServer *ownServer(const QString &account, const ServiceSession &session);

    DemoRules rules_;
    GbkCodec codec_;
    AccountBook accounts_;
    ServerLeases leases_;
    SmsSender sendSms_;
    QByteArray screenshot_;
};

// A request as the log shows it: decoded, passwords replaced by "******".
QString requestForLog(const QByteArray &request);
// A reply as the log shows it: decoded, the server credentials of 管理 replaced by "******".
QString replyForLog(const QByteArray &reply);
