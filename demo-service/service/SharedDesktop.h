#pragma once

#include "ServerLeases.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The demo's one shared remote desktop: a real RDP server (FreeRDP's shadow server, started by the
// demo script) whose screen shows a picture of the latest server's desktop and whose account file
// holds that server's administrator password.

// The account file's line for Administrator with the password: its NT hash (MD4 of the UTF-16LE
// password), as FreeRDP's winpr-hash writes it.
QByteArray samLine(const QString &password);

// Writes the account file ("sam") and the picture ("desktop.jpg") for the server into the folder,
// each replaced at once and owner-only. Needs a QGuiApplication (fonts). False when either could not
// be written.
bool showOnSharedDesktop(const QString &folder, const LeasedServer &server, const QDateTime &now);
