// Stands in for the system's Remote Desktop Connection: writes to the file that the environment
// variable DIALVPS_FAKE_MSTSC_RECORD names, in UTF-8, one line each: "program <its path>",
// "argument <text>" for each argument, and "credential <target> <user>" for each remote-desktop
// credential in the store as it starts. While the file that DIALVPS_FAKE_MSTSC_STAY names exists,
// it runs on, as a session does.

#include <windows.h>
#include <wincred.h>

#include <fstream>
#include <string>

namespace {
std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}
} // namespace

int wmain(int argc, wchar_t **argv)
{
    wchar_t record[MAX_PATH];
    if (!GetEnvironmentVariableW(L"DIALVPS_FAKE_MSTSC_RECORD", record, MAX_PATH))
        return 2;
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);

    std::wstring lines = std::wstring(L"program ") + program + L"\n";
    for (int i = 1; i < argc; ++i)
        lines += std::wstring(L"argument ") + argv[i] + L"\n";
    DWORD count = 0;
    PCREDENTIALW *credentials = nullptr;
    if (CredEnumerateW(L"TERMSRV/*", 0, &count, &credentials)) {
        for (DWORD i = 0; i < count; ++i)
            lines += std::wstring(L"credential ") + credentials[i]->TargetName + L" "
                     + (credentials[i]->UserName ? credentials[i]->UserName : L"") + L"\n";
        CredFree(credentials);
    }

    // Written whole and then renamed: the test never reads half a record.
    const std::wstring part = std::wstring(record) + L".part";
    std::ofstream(part.c_str(), std::ios::binary) << utf8(lines);
    if (!MoveFileExW(part.c_str(), record, MOVEFILE_REPLACE_EXISTING))
        return 1;
    wchar_t stay[MAX_PATH];
    if (GetEnvironmentVariableW(L"DIALVPS_FAKE_MSTSC_STAY", stay, MAX_PATH)) {
        while (GetFileAttributesW(stay) != INVALID_FILE_ATTRIBUTES)
            Sleep(50);
    }
    return 0;
}
