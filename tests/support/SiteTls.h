#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <optional>

// The TLS side of an HTTPS test site: a server configuration with a certificate for the names,
// signed by a CA made in the folder, and that CA's file for the client to trust.
struct SiteTls {
    QSslConfiguration server;
    QString caFile;
};

// Nothing where no certificate can be made (HTTP sites work everywhere).
std::optional<SiteTls> makeSiteTls(const QString &folder, const QStringList &names);
