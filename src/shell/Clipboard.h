#pragma once

#include <QString>

// Replaces the clipboard's content with the text. A secret carries the mark that tells clipboard
// managers to keep it out of their history.
void copyToClipboard(const QString &text, bool secret);
