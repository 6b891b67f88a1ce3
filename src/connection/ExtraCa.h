#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

// The extra CA file setting as this platform's TLS library takes it; one implementation per
// platform.

// The file name as the TLS library reads it.
QByteArray caFileName(const QString &caFile);

// Makes the request on handle trust the certificate authorities in the named PEM file. On Linux
// they add to the system's authorities; on Windows the system's TLS then verifies the peer against
// the file's authorities alone. name must live until the transfer ends; false when an option
// cannot be set.
bool trustExtraCaFile(CURL *handle, const QByteArray &name);
