#include "remotedesktop/DesktopHandler.h"

#include <QDesktopServices>
#include <QUrl>

bool openWithDesktopHandler(const QString &filePath)
{
    // The shell itself reports a file type that no program is associated with.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
