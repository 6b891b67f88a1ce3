#include "app/RunningInstance.h"

#include <windows.h>

// A named mutex that nobody waits on: its existence is the mark. Windows removes it when the last
// handle closes, also when the process ends without closing it.
RunningInstanceMark::RunningInstanceMark()
    : handle_(CreateMutexW(nullptr, FALSE, runningInstanceName))
{
}

RunningInstanceMark::~RunningInstanceMark()
{
    if (handle_)
        CloseHandle(handle_);
}
