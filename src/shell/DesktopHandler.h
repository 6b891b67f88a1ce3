#pragma once

#include <QString>

// Opens a local file with the program the desktop associates with its type (this platform's own
// way, one implementation per operating system); false when no program takes it.
bool openWithDesktopHandler(const QString &filePath);
