#pragma once

#include <QString>
#include <QStringList>

// Starts a program of the system folder (Windows) with the arguments, never one that a search for
// its name finds first (in the current folder, on the PATH); it runs on after the client ends.
// False when it could not be started.
bool startSystemProgram(const QString &fileName, const QStringList &arguments);
