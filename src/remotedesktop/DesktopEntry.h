#pragma once

#include <QByteArray>
#include <QString>

// The program a desktop file (.desktop) starts: the first word of the Exec key of its
// [Desktop Entry] group, unquoted; empty when it has none.
QString desktopEntryProgram(const QByteArray &contents);
