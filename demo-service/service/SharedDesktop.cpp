/*
 * Publishes one server to the shared desktop by rendering its picture and hashing its
 * administrator password, then replacing two files in the folder. The account file goes first; if
 * it fails, the picture is not attempted.
 */
#include "SharedDesktop.h"

#include "DesktopRenderer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>
#include <QStringEncoder>

namespace {
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile puts the new content in place only at commit, so a failed step leaves the old
    // file. Permissions are narrowed before any content is written.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
           && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

QByteArray samLine(const QString &password)
{
    QStringEncoder toUtf16(QStringConverter::Utf16LE);
    const QByteArray utf16 = toUtf16(password);
    return "Administrator:::" + QCryptographicHash::hash(utf16, QCryptographicHash::Md4).toHex() + ":::\n";
}

bool showOnSharedDesktop(const QString &folder, const LeasedServer &server, const QDateTime &now)
{
    ScreenView view;
    view.kind = server.system.isEmpty() ? ScreenView::Kind::NoSystem : ScreenView::Kind::Desktop;
    view.system = server.system;
    view.stateText = QStringLiteral("运行中");
    view.remoteAddress = server.remoteAddress;
    view.now = now;
    const QDir dir(folder);
    return replaceFile(dir.filePath(QStringLiteral("sam")), samLine(server.adminPassword))
           && replaceFile(dir.filePath(QStringLiteral("desktop.jpg")), renderScreenshot(view));
}
