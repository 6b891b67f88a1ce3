#pragma once

class QMimeData;

// Adds this platform's mark that asks clipboard managers and the clipboard history to keep the
// content out of their records; one implementation per platform.
void markAsSecret(QMimeData &mime);
