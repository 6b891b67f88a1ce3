/*
 * Runs the demo's web site and its service listener on one loopback address, both backed by the
 * same protocol object. Construction registers the demo account and hooks up the callbacks;
 * nothing listens until start() is called. start() then goes from address check to certificates,
 * web site and service listener, and stops at the first failure with the reason in *error. The web
 * site gets its content from siteFile(), which reads the protocol's latest screenshot, so what
 * happens on the service side shows up on the web side.
 */
#include "DemoService.h"

#include "Catalogue.h"
#include "SharedDesktop.h"

#include "localca/LocalCa.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace {

// A file that cannot be opened gives empty bytes, which serverTls() then meets as a null
// certificate or key.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QSslConfiguration> serverTls(const CertificateFiles &files)
{
    const QSslCertificate certificate(readFile(files.serverCertificate), QSsl::Pem);
    const QByteArray keyPem = readFile(files.serverKey);
    // QSslKey must be told the algorithm. EC comes first because makeLocalCa writes such keys; the
    // RSA attempt covers a folder that already held an RSA key.
    QSslKey key(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    if (certificate.isNull() || key.isNull())
        return std::nullopt;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    // On the server side this means that clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QString portTaken(const QString &what, const QString &host, quint16 port, const QString &reason)
{
    return QStringLiteral("cannot listen for the %1 on %2:%3: %4").arg(what, host).arg(port).arg(reason);
}

} // namespace

// The initialisers after options_ read the member, since the parameter has been moved from by
// then.
DemoService::DemoService(DemoOptions options, Log log, QObject *parent)
    : QObject(parent)
    , options_(std::move(options))
    , log_(std::move(log))
    , protocol_(options_.rules, options_.host, [this](const QString &phone, const QString &code) {
        log_(QStringLiteral("SMS code for %1: %2").arg(phone, code));
    })
{
    protocol_.accounts().addAccount(demoPhone(), demoPassword());
    if (!options_.desktopFolder.isEmpty()) {
        protocol_.serverChanged = [this](const LeasedServer &server) {
            if (!showOnSharedDesktop(options_.desktopFolder, server, options_.rules.clock()))
                log_(QStringLiteral("the shared remote desktop could not be given the server's password"));
        };
    }
}

QString DemoService::certificateFolder() const
{
    // One folder per host: a server certificate names the address it is served on.
    return QDir(options_.stateFolder).filePath(QStringLiteral("tls-") + options_.host);
}

bool DemoService::start(QString *error)
{
    // QHostAddress parses numeric addresses only and looks nothing up, so "localhost" gives a null
    // address and is refused here.
    const QHostAddress address(options_.host);
    if (address.isNull() || !address.isLoopback()) {
        *error = QStringLiteral("%1 is not a loopback address; the demo service serves 127.0.0.0/8 only")
                     .arg(options_.host);
        return false;
    }
    const std::optional<CertificateFiles> files = ensureLocalCa(certificateFolder(),
                                                                {options_.host, QStringLiteral("localhost")});
    const std::optional<QSslConfiguration> tls = files ? serverTls(*files) : std::nullopt;
    if (!tls) {
        *error = QStringLiteral("cannot make or read the certificates in %1").arg(certificateFolder());
        return false;
    }
    caFile_ = files->caCertificate;

    web_ = std::make_unique<WebSite>(*tls, [this](const QByteArray &path) { return siteFile(path); }, log_);
    if (!web_->listen(address, options_.webPort)) {
        *error = portTaken(QStringLiteral("web site"), options_.host, options_.webPort, web_->errorString());
        return false;
    }
    // The notice travels as a GBK message of three fields: the notice "hi" becomes 消息|hi|0.
    // Without a notice the greeting is empty.
    const QByteArray greeting = options_.notice.isEmpty()
                                    ? QByteArray()
                                    : toGbk(QStringList{QStringLiteral("消息"), options_.notice, QStringLiteral("0")}
                                                .join(u'|'));
    listener_ = std::make_unique<ServiceListener>(protocol_, greeting, log_);
    if (!listener_->listen(address, options_.servicePort)) {
        *error = portTaken(QStringLiteral("service"), options_.host, options_.servicePort, listener_->errorString());
        return false;
    }
    return true;
}

// Paths must match exactly. The screenshot's path gives nullopt, like an unknown one, until the
// protocol holds a picture.
std::optional<WebFile> DemoService::siteFile(const QByteArray &path) const
{
    if (path == "/ip.txt")
        return WebFile{QByteArrayLiteral("text/plain"), options_.host.toLatin1()};
    if (path == "/fuwuqi.txt")
        return WebFile{QByteArrayLiteral("text/plain; charset=GBK"), catalogueFile(demoCatalogue())};
    if (path == "/static/images/sszt.jpg" && !protocol_.latestScreenshot().isEmpty())
        return WebFile{QByteArrayLiteral("image/jpeg"), protocol_.latestScreenshot()};
    return std::nullopt;
}

namespace {
// A variable that is set but empty counts as unset and gives the fallback.
QString settingOr(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}
} // namespace

QString demoPhone()
{
    return settingOr("DIALVPS_DEMO_PHONE", QStringLiteral("13800138000"));
}

QString demoPassword()
{
    return settingOr("DIALVPS_DEMO_PASSWORD", QStringLiteral("demo2026"));
}
