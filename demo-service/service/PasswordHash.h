#pragma once

#include <QByteArray>
#include <QString>

// A password kept as a random salt and a PBKDF2-HMAC-SHA256 digest; the clear text is not kept.
class PasswordHash {
public:
    static PasswordHash of(const QString &password);
    bool matches(const QString &password) const;

private:
    PasswordHash(QByteArray salt, QByteArray digest);

    QByteArray salt_;
    QByteArray digest_;
};
