#include "remotedesktop/RemoteDesktopFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>

#include <algorithm>

namespace {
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

namespace {
const QString namePrefix = QStringLiteral("dialvps-server");
const QString nameSuffix = QStringLiteral(".rdp");

// The owner-only cache folder the files go in; empty when it cannot be made so.
QString connectionFileFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    return folder;
}
} // namespace

std::unique_ptr<HeldFile> saveRemoteDesktopFile(const QByteArray &text)
{
    const QString folder = connectionFileFolder();
    if (folder.isEmpty())
        return nullptr;
    // Named after the process, so that clients side by side keep a file each.
    const QString name = namePrefix + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid())
                         + nameSuffix;
    return HeldFile::write(QDir(folder).filePath(name), text);
}

void removeRemoteDesktopFilesOfEndedRuns()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        return;
    const QDir cache(folder);
    const QStringList pattern{namePrefix + QLatin1Char('*') + nameSuffix};
    for (const QString &name : cache.entryList(pattern, QDir::AllEntries | QDir::Hidden | QDir::System))
        removeUnlessHeld(cache.filePath(name));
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
