#pragma once

#include <QString>
#include <QStringList>

// Starts a program of the system folder (Windows) with the arguments, never one of that name found
// elsewhere on the PATH; it runs on after the client ends. False when it could not be started.
bool startSystemProgram(const QString &fileName, const QStringList &arguments);
