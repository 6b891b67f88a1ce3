#include "remotedesktop/SystemProgram.h"

#include <QDir>
#include <QProcess>

#include <windows.h>

namespace {
struct WindowSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK findVisibleWindow(HWND window, LPARAM searchAddress)
{
    auto *search = reinterpret_cast<WindowSearch *>(searchAddress);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}
} // namespace

SystemProgramRun::~SystemProgramRun()
{
    if (process_)
        CloseHandle(process_);
}

bool SystemProgramRun::runs() const
{
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void SystemProgramRun::bringForward() const
{
    WindowSearch search{processId_};
    EnumWindows(findVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return;
    if (IsIconic(search.found))
        ShowWindow(search.found, SW_RESTORE);
    SetForegroundWindow(search.found);
}

std::unique_ptr<SystemProgramRun> startSystemProgram(const QString &fileName, const QStringList &arguments)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const QString program = QDir(QString::fromWCharArray(folder, length)).filePath(fileName);
    qint64 processId = 0;
    if (!QProcess::startDetached(QDir::toNativeSeparators(program), arguments, {}, &processId))
        return nullptr;
    const auto id = static_cast<DWORD>(processId);
    return std::make_unique<SystemProgramRun>(OpenProcess(SYNCHRONIZE, FALSE, id), id);
}
