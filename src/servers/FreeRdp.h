#pragma once

#include <QString>
#include <QStringList>

class AppContext;
struct RemoteAddress;

// FreeRDP's client (Linux): started with the server's address and the user Administrator, the
// password written to its standard input, never on its command line (every user reads that through
// ps) nor in its environment. The server's self-signed certificate is trusted on first use and a
// changed one refused.

// The client this system has: the first of xfreerdp, xfreerdp3 and sdl-freerdp3 on the PATH.
QString findFreeRdp();

QStringList freeRdpArguments(const RemoteAddress &server);

// The notice for the client's exit code: empty for a session that ended as sessions do, the
// refused certificate's for 143, the failed connection's for any other code from 128 on.
QString freeRdpFailureNotice(int exitCode);

// Starts the client for the server; a notice tells the user when it ends with a failure. False when
// no client could be started or the password cannot go on one line of its input.
bool startFreeRdp(AppContext &context, const RemoteAddress &server, const QString &password);
