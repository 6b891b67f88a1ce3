#include "context/HeldFile.h"

#include <windows.h>

// A held file stays open for the run, shared for reading only: Windows refuses to delete it while
// the handle is open, and closes the handle when the process ends, however it ends.

namespace {
std::wstring wide(const QString &path)
{
    return path.toStdWString();
}

// Whether something other than a plain file is at the path: a link (any reparse point), a folder,
// a device.
bool somethingElseAt(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
           && (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0;
}
} // namespace

HeldFile::HeldFile(QString path, qintptr handle)
    : path_(std::move(path))
    , handle_(handle)
{
}

std::unique_ptr<HeldFile> HeldFile::write(const QString &path, const QByteArray &bytes)
{
    const std::wstring name = wide(path);
    if (somethingElseAt(name))
        return nullptr;
    HANDLE writer = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (writer == INVALID_HANDLE_VALUE)
        return nullptr;
    DWORD written = 0;
    const bool complete = WriteFile(writer, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
                          && written == DWORD(bytes.size());
    // Held through a reading handle, so that the programs that open the file for reading may.
    HANDLE reader = complete ? ReOpenFile(writer, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0)
                             : INVALID_HANDLE_VALUE;
    CloseHandle(writer);
    if (reader == INVALID_HANDLE_VALUE) {
        DeleteFileW(name.c_str());
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(new HeldFile(path, reinterpret_cast<qintptr>(reader)));
}

HeldFile::~HeldFile()
{
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    DeleteFileW(wide(path_).c_str());
}

void removeUnlessHeld(const QString &path)
{
    const std::wstring name = wide(path);
    if (!somethingElseAt(name))
        DeleteFileW(name.c_str()); // refused while a running program holds it open
}
