#include "servers/RemoteAddress.h"

#include <QHostAddress>

#include <algorithm>

namespace {
bool isHostNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool isHostName(const QString &host)
{
    return !host.isEmpty() && host.front() != QLatin1Char('-') && host.front() != QLatin1Char('.')
           && std::all_of(host.begin(), host.end(), isHostNameCharacter);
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
    if (!ok || text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) || port < 1
        || port > 65535)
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
    if (colon < 0)
        return isHostName(text) ? std::optional(RemoteAddress{text, 0}) : std::nullopt;
    const QString host = text.left(colon);
    const std::optional<int> port = portOf(text.mid(colon + 1));
    return isHostName(host) && port ? std::optional(RemoteAddress{host, *port}) : std::nullopt;
}
