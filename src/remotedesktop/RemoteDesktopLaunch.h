#pragma once

#include <QString>

class AppContext;

// Connects to the server's desktop in this platform's remote-desktop program, logged in as
// Administrator; one implementation per platform. When no program can be started, a notice tells
// the user to connect by hand.
void connectRemoteDesktop(AppContext &context, const QString &address, const QString &password);

// After the client's own reinstall of the server at the address, whose certificate it changes:
// forgets the certificate the remote-desktop program accepted for it, so that the next connection
// trusts the new one on first use.
void forgetAcceptedCertificate(const QString &address);

// What the platforms share.

// Writes the connection file for the address and has it removed when the program ends; the file's
// path, or an empty text when the address cannot go into the file or the file cannot be written.
QString writeConnectionFileForThisRun(AppContext &context, const QString &address);
// Removes the connection file at once, when no program took it.
void removeConnectionFileNow(AppContext &context);

// The notice that asks the user to copy the address and connect by hand.
void showConnectByHand(AppContext &context);
