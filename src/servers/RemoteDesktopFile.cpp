#include "servers/RemoteDesktopFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringEncoder>

#include <algorithm>

namespace {
constexpr QFileDevice::Permissions ownerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool breaksTheLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph;
}
} // namespace

std::optional<QByteArray> remoteDesktopFileText(const QString &address)
{
    if (address.isEmpty() || std::any_of(address.begin(), address.end(), breaksTheLine))
        return std::nullopt;
    const QString text = QStringLiteral("screen mode id:i:2\r\n"
                                        "session bpp:i:32\r\n"
                                        "full address:s:%1\r\n"
                                        "username:s:Administrator\r\n")
                             .arg(address);
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return QByteArray(utf16(text));
}

QString saveRemoteDesktopFile(const QByteArray &text)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    QString path = QDir(folder).filePath(QStringLiteral("dialvps-server.rdp"));

    // QSaveFile creates its temporary file owner-only only when the target exists (else with the
    // umask's mode until the chmod below): make sure it does, created owner-only.
    QFile placeholder(path);
    placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerReadWrite); // fails when it is there
    placeholder.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerReadWrite) || file.write(text) != text.size()
        || !file.commit())
        return {};
    return path;
}

bool typedAsRemoteDesktop(const QString &mimeType)
{
    const QString type = mimeType.trimmed().toLower();
    const QString subtype = type.section(QLatin1Char('/'), 1);
    if (!type.startsWith(QLatin1String("application/")) || type == QLatin1String("application/octet-stream"))
        return false;
    return subtype.contains(QLatin1String("rdp")) || subtype.contains(QLatin1String("remmina"))
           || subtype.contains(QLatin1String("remote-desktop"));
}
