#pragma once

#include <QString>

class NoticeHost;

// Connects to the server's desktop: writes the connection file for the address, puts the password
// on the clipboard (marked secret) for the client's login prompt, and opens the file with the
// desktop's remote-desktop program. When the address cannot go into the file, the file cannot be
// written or no program takes it, a notice tells the user to connect by hand.
void connectRemoteDesktop(NoticeHost &notices, const QString &address, const QString &password);
