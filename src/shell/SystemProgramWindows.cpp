/*
 * Builds the program's full path from the system folder and starts it detached; fileName is
 * expected to be a bare name.
 */
#include "shell/SystemProgram.h"

#include <QDir>
#include <QProcess>

#include <windows.h>

bool startSystemProgram(const QString &fileName, const QStringList &arguments)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // 0 means failure; a too small buffer yields the size needed.
    if (length == 0 || length >= MAX_PATH)
        return false;
    const QString program = QDir(QString::fromWCharArray(folder, length)).filePath(fileName);
    return QProcess::startDetached(QDir::toNativeSeparators(program), arguments);
}
