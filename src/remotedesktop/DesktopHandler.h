#pragma once

#include <QString>

// Opens a local file with the program that Windows' shell associates with its type; false when no
// program takes it.
bool openWithDesktopHandler(const QString &filePath);
