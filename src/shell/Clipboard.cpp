/*
 * Puts a text on the system clipboard, carrying the platform's secrecy mark when the caller asks
 * for it.
 */
#include "shell/Clipboard.h"

#include "shell/ClipboardSecret.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void copyToClipboard(const QString &text, bool secret)
{
    auto *mime = new QMimeData;
    mime->setText(text);
    if (secret)
        markAsSecret(*mime);
    // The clipboard takes ownership of the data object, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(mime);
}
