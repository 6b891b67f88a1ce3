#pragma once

#include <QByteArray>
#include <QString>

// The requests the client sends to the service, each built from its values: the verb, then the
// values in their order, joined by "|", as GBK bytes. Entry texts travel as the fields hold them;
// account texts, machine codes and catalogue columns are already the bytes that travel.

QByteArray loginRequest(const QString &phone, const QString &password);
// Asks for the SMS code that registers the phone number (answered by 验证码).
QByteArray smsCodeRequest(const QByteArray &machineCode, const QString &phone);
QByteArray registerRequest(const QString &phone, const QString &smsCode, const QString &password,
                           const QByteArray &machineCode);
// The account's activated server, if any.
QByteArray queryRequest(const QByteArray &account);
// Activates a server of the catalogue row's type.
QByteArray activateRequest(const QByteArray &serverId, const QByteArray &serverType, const QByteArray &account);
// The details of the account's server.
QByteArray manageRequest(const QByteArray &account);

// The systems a server can be installed with, by the code that names them on the wire.
enum class WindowsSystem { Xp32 = 1, Server2003x32 = 2, Seven32 = 3, Seven64 = 4 };
QByteArray reinstallRequest(WindowsSystem system, const QByteArray &account);

enum class PowerAction { TurnOff, Start, Reset };
QByteArray powerRequest(PowerAction action, const QByteArray &account);

// Asks the service to take a fresh screenshot of the server's desktop.
QByteArray screenshotRequest(const QByteArray &account);
