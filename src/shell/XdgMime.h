#pragma once

#include <QString>

// The desktop's answers through xdg-mime (Linux), each empty when it has none or takes over 5 s.

// The type the desktop gives a local file, such as "text/plain".
QString xdgFileType(const QString &filePath);

// The desktop file of the default program for a type, such as "x-scheme-handler/rdp".
QString xdgDefaultProgram(const QString &type);
