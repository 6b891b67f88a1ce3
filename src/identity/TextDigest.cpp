/*
 * Hashes a text with MD5, either as its own bytes or converted to UTF-8, and writes the digest in
 * hexadecimal.
 */
#include "identity/TextDigest.h"

#include "connection/Gbk.h"

#include <QCryptographicHash>

QByteArray md5Text(const QByteArray &text, bool convertToUtf8, bool upperCase, bool shortForm)
{
    const QByteArray bytes = convertToUtf8 ? GbkCodec().decode(text).toUtf8() : text;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    if (digest.size() != 16)
        return {};
    const QByteArray hex = upperCase ? digest.toHex().toUpper() : digest.toHex();
    // The short form is the middle of the digest, its bytes 4 to 11.
    return shortForm ? hex.mid(8, 16) : hex;
}
