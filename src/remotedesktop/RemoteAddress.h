#pragma once

#include <QString>

#include <optional>

// A server's remote-connection address as the service gives it: a host name, an IPv4 address or an
// IPv6 address (in brackets when a port follows), and an optional port. Every program is given this
// one form of it.
struct RemoteAddress {
    QString host; // a name in its ASCII form, lower case; IPv6 without its brackets
    int port = 0; // 0: the remote-desktop default

    // "host:port" or "host", IPv6 in brackets: the form remote-desktop programs take.
    QString authority() const;
};

// The address read from the service's text, or nothing when it is not one: empty, a port out of
// range or with a leading zero, a name without an ASCII form, or any character that no host name holds (spaces, "@", "/", control characters, and a
// leading "-" or "/" that a program could read as an option of its own).
std::optional<RemoteAddress> parseRemoteAddress(const QString &text);
