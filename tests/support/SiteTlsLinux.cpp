/*
 * Has the local CA write its certificate files, then loads the server's key and certificate into a
 * TLS configuration; any failure on the way gives nothing.
 */
#include "support/SiteTls.h"

#include "localca/LocalCa.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

std::optional<SiteTls> makeSiteTls(const QString &folder, const QStringList &names)
{
    const std::optional<CertificateFiles> files = ensureLocalCa(folder, names);
    if (!files)
        return std::nullopt;
    QFile keyFile(files->serverKey);
    if (!keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read as an elliptic-curve key; another kind would give a null key, caught below.
    const QSslKey key(keyFile.readAll(), QSsl::Ec);
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(files->serverCertificate);
    if (key.isNull() || chain.isEmpty())
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(chain.first());
    configuration.setPrivateKey(key);
    // The server asks clients for no certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return SiteTls{configuration, files->caCertificate};
}
