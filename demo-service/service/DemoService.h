#pragma once

#include "DemoRules.h"
#include "ServiceListener.h"
#include "ServiceProtocol.h"
#include "WebSite.h"

#include <QObject>
#include <QString>

#include <memory>

// How the demo service is set up.
struct DemoOptions {
    QString host = QStringLiteral("127.0.0.1"); // a loopback address; also the host /ip.txt names
    quint16 webPort = 19443;
    quint16 servicePort = 19730;
    QString stateFolder; // where the certificates are kept
    DemoRules rules;
    QString notice;        // sent as 消息 to each client on connect, if set
    QString desktopFolder; // if set, where the demo's shared remote desktop learns its password and picture
};

// The account every demo service starts with: settings DIALVPS_DEMO_PHONE and
// DIALVPS_DEMO_PASSWORD, by default 13800138000 / demo2026.
QString demoPhone();
QString demoPassword();

// The demo service: the protocol on TCP and the web site on HTTPS, on one loopback address.
class DemoService : public QObject {
    Q_OBJECT
public:
    using Log = std::function<void(const QString &line)>;

    DemoService(DemoOptions options, Log log, QObject *parent = nullptr);

    // Makes the certificates on first use, then listens on both ports. False with *error set
    // when the address is not loopback, the certificates cannot be made, or a port is taken.
    bool start(QString *error);

    // Where the certificates of this host are kept, and the CA file clients are to trust.
    QString certificateFolder() const;
    QString caFile() const { return caFile_; }
    quint16 webPort() const { return web_ ? web_->port() : 0; }
    quint16 servicePort() const { return listener_ ? listener_->port() : 0; }
    ServiceProtocol &protocol() { return protocol_; }

private:
    std::optional<WebFile> siteFile(const QByteArray &path) const;

    DemoOptions options_;
    Log log_;
    ServiceProtocol protocol_;
    QString caFile_;
    std::unique_ptr<WebSite> web_;
    std::unique_ptr<ServiceListener> listener_;
};
