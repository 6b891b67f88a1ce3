#pragma once

#include <QByteArray>
#include <QString>

struct RemoteAddress;

// What FreeRDP's client tells by how it ends, which differs between its versions, and where each
// version keeps the certificates it accepted.

enum class FreeRdpVersion { two, three };

// The version of the client at the path, by its name: FreeRDP 3 calls its clients xfreerdp3 and
// sdl-freerdp3, Debian's FreeRDP 2 xfreerdp.
FreeRdpVersion freeRdpVersionOf(const QString &programPath);

struct FreeRdpEnding {
    int exitCode = 0;
    bool bySignal = false; // ended by a signal: the user or the client's end stopped it
};

// The notice for how the client ended, or an empty text when the session ended as sessions do:
// closed by the user or the server, or stopped by a signal. configHome is the folder FreeRDP keeps
// its settings under (~/.config), which the certificate notice names.
QString freeRdpEndNotice(FreeRdpVersion version, FreeRdpEnding ending, const RemoteAddress &server,
                         const QString &configHome);

// The file in which the version keeps the accepted certificate of the server: FreeRDP 2 one line of
// freerdp/known_hosts2 for all of them, FreeRDP 3 freerdp/server/<host>_<port>.pem for each.
QString freeRdpCertificateStore(FreeRdpVersion version, const QString &configHome, const RemoteAddress &server);

// FreeRDP 2's known_hosts2 without the server's line ("<host> <port> <fingerprint> ..."), every
// other line kept byte for byte.
QByteArray withoutKnownHost(const QByteArray &knownHosts, const RemoteAddress &server);
