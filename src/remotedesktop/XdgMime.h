#pragma once

#include <QString>

#include <functional>

class QObject;

// The desktop's answers through xdg-mime and its opener xdg-open (Linux). None is waited for: each
// answer reaches its callback on receiver's thread, nothing once receiver is gone.

// The type the desktop gives a local file, such as "text/plain"; empty when it has none or takes
// too long.
void askXdgFileType(const QString &filePath, QObject *receiver, std::function<void(const QString &)> onAnswer);

// The desktop file of the default program for a type, such as "x-scheme-handler/rdp"; empty when
// there is none or the answer takes too long.
void askXdgDefaultProgram(const QString &type, QObject *receiver, std::function<void(const QString &)> onAnswer);

// The path of the desktop file with the id in the desktop's data folders, the user's first; empty
// when there is none.
QString xdgDesktopFilePath(const QString &desktopFileId);

// Opens the file or address with the desktop's program for it: opened when xdg-open reports
// success, or still runs after a short time (the program it started runs in it); false when it
// failed.
void xdgOpen(const QString &target, QObject *receiver, std::function<void(bool opened)> onOpened);
