#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A certificate authority made on this machine and one server certificate signed by it, for
// the demo service and the tests. Every name becomes a DNS entry of the server certificate's
// subjectAltName; names that read as IP addresses also an IP entry.

struct CertificatePems {
    QByteArray caCertificate;
    QByteArray serverCertificate;
    QByteArray serverKey;
};

struct CertificateFiles {
    QString caCertificate;
    QString serverCertificate;
    QString serverKey;
};

// A fresh CA and server certificate (EC P-256), valid from a day ago for five years.
std::optional<CertificatePems> makeLocalCa(const QStringList &serverNames);

// The PEM files in folder (ca.pem, server.pem, server-key.pem, the key readable by the owner
// only); made with makeLocalCa unless the folder already holds all three.
std::optional<CertificateFiles> ensureLocalCa(const QString &folder, const QStringList &serverNames);
