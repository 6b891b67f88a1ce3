#pragma once

#include "context/HeldFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The remote-desktop connection file (.rdp) for a server: its address, the administrator's user
// name and the usual screen defaults, never a password.

// The file's bytes for the address, written exactly as given: UTF-16LE with a byte-order mark and
// CRLF line ends, as remote-desktop clients save these files themselves. Nothing when the address
// is empty or holds a control character or a line break: each line of the file is one setting,
// so a line break in the address could add settings of its own.
std::optional<QByteArray> remoteDesktopFileText(const QString &address);

// Writes the bytes as this process's connection file in the user's cache folder (owner-only folder,
// owner-only file from its creation on, never through a link), replacing its previous one at once.
// The file lasts as long as the returned hold; null when it could not be written.
std::unique_ptr<HeldFile> saveRemoteDesktopFile(const QByteArray &text);

// Removes the connection files that ended runs left in the cache folder, leaving those of running
// clients alone.
void removeRemoteDesktopFilesOfEndedRuns();

// Whether the desktop's type for the file is one of a remote-desktop program (application/x-rdp,
// application/x-remmina ...). Desktops that type files by their content call it text/plain, and
// GNOME application/octet-stream: their programs for those types are text editors or nothing.
bool typedAsRemoteDesktop(const QString &mimeType);
