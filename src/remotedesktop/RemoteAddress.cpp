#include "remotedesktop/RemoteAddress.h"

#include <QHostAddress>
#include <QUrl>

#include <algorithm>

namespace {
bool isHostNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool isAsciiHostNameCharacter(QChar c)
{
    return c.unicode() < 0x80 && isHostNameCharacter(c);
}

// The name in its ASCII form, which every program and the name service see alike: international
// names and look-alike characters (full-width digits, the Kelvin sign) normalised, as a browser
// would. Nothing when it is no host name or has no ASCII form.
std::optional<QString> asciiHostName(const QString &host)
{
    if (host.isEmpty() || host.front() == QLatin1Char('-') || host.front() == QLatin1Char('.')
        || !std::all_of(host.begin(), host.end(), isHostNameCharacter))
        return std::nullopt;
    const QString ascii = QString::fromLatin1(QUrl::toAce(host, QUrl::AceProcessingOption::IgnoreIDNWhitelist));
    if (ascii.isEmpty() || ascii.front() == QLatin1Char('-') || ascii.front() == QLatin1Char('.')
        || !std::all_of(ascii.begin(), ascii.end(), isAsciiHostNameCharacter))
        return std::nullopt;
    return ascii.toLower();
}

bool isIpv6Character(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char(':') || c == QLatin1Char('.');
}

bool isIpv6(const QString &host)
{
    // Only the address's own characters: QHostAddress trims white space around it, and a scope
    // ("%") names an interface of the machine it is read on.
    return std::all_of(host.begin(), host.end(), isIpv6Character)
           && QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
}

std::optional<int> portOf(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // A leading zero is refused: a connection file's reader may take the port as octal.
    if (!ok || text.isEmpty() || text.front() == QLatin1Char('0')
        || !std::all_of(text.begin(), text.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })
        || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}
} // namespace

QString RemoteAddress::authority() const
{
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return port ? shownHost + QLatin1Char(':') + QString::number(port) : shownHost;
}

std::optional<RemoteAddress> parseRemoteAddress(const QString &text)
{
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        const QString host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (close < 0 || !isIpv6(host))
            return std::nullopt;
        if (rest.isEmpty())
            return RemoteAddress{host, 0};
        const std::optional<int> port = rest.startsWith(QLatin1Char(':')) ? portOf(rest.mid(1)) : std::nullopt;
        return port ? std::optional(RemoteAddress{host, *port}) : std::nullopt;
    }
    if (isIpv6(text))
        return RemoteAddress{text, 0};
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const std::optional<QString> host = asciiHostName(colon < 0 ? text : text.left(colon));
    if (colon < 0)
        return host ? std::optional(RemoteAddress{*host, 0}) : std::nullopt;
    const std::optional<int> port = portOf(text.mid(colon + 1));
    return host && port ? std::optional(RemoteAddress{*host, *port}) : std::nullopt;
}
