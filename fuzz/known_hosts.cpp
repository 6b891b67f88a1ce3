// FreeRDP 2's certificate records as the client rewrites them after its own reinstall of a server:
// only the server's lines go, every other line stays as it was.
#include "FuzzSupport.h"

#include "remotedesktop/FreeRdpEnd.h"
#include "remotedesktop/RemoteAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray records = bytesOf(data, size);
    const RemoteAddress server{QStringLiteral("10.1.2.3"), 3389};
    const QByteArray kept = withoutKnownHost(records, server);
    require(!kept.startsWith("10.1.2.3 3389 ") && !kept.contains("\n10.1.2.3 3389 "), "the server's lines are gone");
    require(kept.size() <= records.size(), "nothing is added");
    if (!records.startsWith("10.1.2.3 3389 ") && !records.contains("\n10.1.2.3 3389 "))
        require(kept == records, "records without the server are kept byte for byte");
    return 0;
}
