#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The remote-desktop connection file (.rdp) for a server: its address, the administrator's user
// name and the usual screen defaults, never a password.

// The file's bytes for the address, written exactly as given: UTF-16LE with a byte-order mark and
// CRLF line ends, as remote-desktop clients save these files themselves. Nothing when the address
// is empty or holds a control character or a line break: each line of the file is one setting,
// so a line break in the address could add settings of its own.
std::optional<QByteArray> remoteDesktopFileText(const QString &address);

// Writes the bytes as the connection file in the user's cache folder (owner-only folder, owner-only
// file from its creation on), replacing the previous one at once. Returns the file's path, or an
// empty text when it could not be written.
QString saveRemoteDesktopFile(const QByteArray &text);

// Whether the desktop's type for the file is one of a remote-desktop program (application/x-rdp,
// application/x-remmina ...). Desktops that type files by their content call it text/plain, and
// GNOME application/octet-stream: their programs for those types are text editors or nothing.
bool typedAsRemoteDesktop(const QString &mimeType);
