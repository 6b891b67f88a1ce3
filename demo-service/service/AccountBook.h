#pragma once

#include "DemoRules.h"
#include "PasswordHash.h"

#include <QHash>
#include <QString>

// The registered accounts (keyed by phone number) and the SMS codes handed out for registering.
class AccountBook {
public:
    explicit AccountBook(const DemoRules &rules);

    enum class Login { Accepted, UnknownPhone, WrongPassword };
    enum class CodeRequest { Issued, TooSoon, AlreadyRegistered };
    enum class Registration { Registered, AlreadyRegistered, WrongCode, CodeExpired };

    void addAccount(const QString &phone, const QString &password);
    bool isRegistered(const QString &phone) const;
    Login checkLogin(const QString &phone, const QString &password) const;
    // Issues a fresh six-digit code into *code.
    CodeRequest requestCode(const QString &phone, QString *code);
    // Uses up the phone's code on success.
    Registration registerAccount(const QString &phone, const QString &code, const QString &password);

private:
    struct IssuedCode {
        QString code;
        QDateTime issuedAt;
    };

    const DemoRules &rules_;
    QHash<QString, PasswordHash> passwords_;
    QHash<QString, IssuedCode> codes_;
};
