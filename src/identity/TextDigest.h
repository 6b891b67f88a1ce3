#pragma once

#include <QByteArray>

// The hexadecimal MD5 digest of a GBK text: 32 characters, or characters 9 to 24 in the short form.
// convertToUtf8 digests the text's UTF-8 form instead of its GBK bytes. Empty only when no
// digest can be had.
QByteArray md5Text(const QByteArray &text, bool convertToUtf8 = false, bool upperCase = false, bool shortForm = false);
