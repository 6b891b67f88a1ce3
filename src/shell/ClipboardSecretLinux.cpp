/*
 * Marks clipboard content as secret through the hint format that KDE's clipboard manager reads.
 */
#include "shell/ClipboardSecret.h"

#include <QMimeData>

void markAsSecret(QMimeData &mime)
{
    mime.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}
