#include "shell/ClipboardSecret.h"

#include <QMimeData>

namespace {
// A registered clipboard format of that name, holding the bytes as they are.
QString windowsFormat(const char *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}
} // namespace

void markAsSecret(QMimeData &mime)
{
    // The system's clipboard history and cloud clipboard skip content that carries these formats
    // (a DWORD zero), and monitoring programs are asked to ignore it.
    const QByteArray zero(4, '\0');
    mime.setData(windowsFormat("CanIncludeInClipboardHistory"), zero);
    mime.setData(windowsFormat("CanUploadToCloudClipboard"), zero);
    mime.setData(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"), zero);
}
