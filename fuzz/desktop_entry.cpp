// A desktop file from the desktop's data folders, as the remote-desktop link reads the program it
// starts: the program is on one line of the file.
#include "FuzzSupport.h"

#include "remotedesktop/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString program = desktopEntryProgram(bytesOf(data, size));
    require(!program.contains(QLatin1Char('\n')) && program.size() <= qsizetype(size),
            "the program is on one line of the file");
    return 0;
}
