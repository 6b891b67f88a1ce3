#pragma once

#include <QString>

#include <chrono>

// How long a copied secret stays on the clipboard.
inline constexpr std::chrono::milliseconds secretLifetime = std::chrono::seconds(90);

// Replaces the clipboard's content with the text. A secret carries the mark that tells clipboard
// managers to keep it out of their history, and leaves the clipboard again when its lifetime is
// over, unless the clipboard holds something else by then (as password managers do it).
void copyToClipboard(const QString &text, bool secret, std::chrono::milliseconds lifetime = secretLifetime);

// Empties the clipboard if it still holds the secret copied last: what the program's end does, so
// that the secret is neither left behind nor handed over to a clipboard manager.
void clearSecretFromClipboard();
