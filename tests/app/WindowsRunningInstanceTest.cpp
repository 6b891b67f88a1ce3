#include "app/RunningInstance.h"

#include <windows.h>

#include <gtest/gtest.h>

// The mark as the installer sees it: a mutex of that name can be opened (or exists but is not
// ours to open) exactly while a client holds the mark.
namespace {

bool markSeen()
{
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, runningInstanceName);
    if (!mutex)
        return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(mutex);
    return true;
}

} // namespace

TEST(RunningInstanceMark, IsSeenExactlyWhileAClientHoldsIt)
{
    EXPECT_FALSE(markSeen());
    {
        const RunningInstanceMark first;
        EXPECT_TRUE(markSeen());
        {
            // A second client started meanwhile: the mark stays until both have ended.
            const RunningInstanceMark second;
            EXPECT_TRUE(markSeen());
        }
        EXPECT_TRUE(markSeen());
    }
    EXPECT_FALSE(markSeen());
}
