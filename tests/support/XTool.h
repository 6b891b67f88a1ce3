#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Runs a command-line tool of the X server (xdotool, xwininfo, xprop), dispatching the test's
// window events meanwhile, and gives its standard output; nothing when it fails or hangs.
std::optional<QString> runXTool(const QString &program, const QStringList &arguments);
