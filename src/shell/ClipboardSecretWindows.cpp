#include "shell/ClipboardSecret.h"

#include <QMimeData>

void markAsSecret(QMimeData &mime)
{
    // The system's clipboard history and cloud clipboard skip content that carries these formats
    // (a DWORD zero), and monitoring programs are asked to ignore it.
    const QByteArray zero(4, '\0');
    // Qt registers a clipboard format under a MIME type's own name and puts the bytes there as they are.
    mime.setData(QStringLiteral("CanIncludeInClipboardHistory"), zero);
    mime.setData(QStringLiteral("CanUploadToCloudClipboard"), zero);
    mime.setData(QStringLiteral("ExcludeClipboardContentFromMonitorProcessing"), zero);
}
