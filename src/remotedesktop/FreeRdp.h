#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
struct RemoteAddress;

// FreeRDP's client (Linux): started with the server's address and the user Administrator, the
// password written to its standard input, never on its command line (every user reads that through
// ps) nor in its environment. The server's self-signed certificate is trusted on first use and a
// changed one refused.

// The client this system has: the first of xfreerdp, xfreerdp3 and sdl-freerdp3 on the PATH.
QString findFreeRdp();

// Host and port apart: FreeRDP 2 reads a port after an IPv6 address in brackets as 0.
QStringList freeRdpArguments(const RemoteAddress &server);

// Whether a client this program started for the server still runs; its window is then brought
// forward where the window system allows.
bool bringFreeRdpSessionForward(AppContext &context, const RemoteAddress &server);

// Starts the client for the server; a notice tells the user when it ends with a failure. onStarted
// learns whether it started; false at once when there is no client or the password cannot go on
// one line of its input.
bool startFreeRdp(AppContext &context, const RemoteAddress &server, const QString &password,
                  const std::function<void(bool started)> &onStarted);

// Forgets the certificate the client on the PATH accepted for the server, so that it trusts the
// next one on first use.
void forgetFreeRdpCertificate(const RemoteAddress &server);
