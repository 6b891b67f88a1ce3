#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <chrono>

constexpr quint16 servicePort = 19730;
constexpr std::chrono::milliseconds serviceConnectLimit{15000};
// The longest text that can name a host (a DNS name has at most 253 characters).
constexpr qsizetype maxHostBytes = 253;

// The service host that the address file's body names: its text up to the first zero byte; empty
// when that text is empty or too long to name a host.
QByteArray hostOfAddressFile(const QByteArray &body);

// Whether a host text can name a host: not empty, and no spaces, line breaks or other control
// characters, which belong to no host name or address (the system's resolver would trim some).
bool isPlausibleHost(const QString &host);

// Connects the socket to host:port, returning once it is connected or has failed (at most limit).
// Meanwhile the event loop runs without user input: the windows paint, clicks and keys wait.
bool connectService(QTcpSocket &socket, const QString &host, quint16 port = servicePort,
                    std::chrono::milliseconds limit = serviceConnectLimit);

// Writes every byte, blocking until they are handed to the system; false when not connected or
// when writing fails.
bool sendAll(QTcpSocket &socket, const QByteArray &bytes);

// Everything that is waiting on the socket now, as one chunk.
QByteArray readAvailableChunk(QTcpSocket &socket);
