#pragma once

// Marks this process as a running client for as long as the object lives, so that the Windows
// installer and uninstaller leave the program's files alone meanwhile. One implementation per
// operating system.
class RunningInstanceMark {
public:
    RunningInstanceMark();
    ~RunningInstanceMark(); // NOLINT(performance-trivially-destructible): not on Windows
    RunningInstanceMark(const RunningInstanceMark &) = delete;
    RunningInstanceMark &operator=(const RunningInstanceMark &) = delete;

private:
    void *handle_ = nullptr;
};

// The mark's name, which packaging/windows/dialvps.nsi looks for: in the global namespace, so that
// an installer run by another user of the machine sees it too.
inline constexpr const wchar_t *runningInstanceName = L"Global\\dialvps-running";
