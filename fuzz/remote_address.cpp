// The server's remote-connection address from a 管理 reply, decoded from GBK, as the console's
// remote-desktop link reads it before handing it to a program: an address that parses is written
// back in a form that parses to the same host and port, goes into a connection file, and holds
// nothing a program could read as an option, a user name or a path.
#include "FuzzSupport.h"

#include "connection/Gbk.h"
#include "remotedesktop/RemoteAddress.h"
#include "remotedesktop/RemoteDesktopFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fromGbk(bytesOf(data, size));
    const std::optional<RemoteAddress> address = parseRemoteAddress(text);
    if (!address)
        return 0;
    const QString authority = address->authority();
    const std::optional<RemoteAddress> again = parseRemoteAddress(authority);
    require(again && again->host == address->host && again->port == address->port,
            "an address written back parses to the same host and port");
    require(!authority.startsWith(QLatin1Char('-')) && !authority.startsWith(QLatin1Char('/'))
                && !authority.startsWith(QLatin1Char('+')),
            "an address never starts like an option");
    require(std::none_of(authority.begin(), authority.end(),
                         [](QChar c) {
                             return c.isSpace() || c == QLatin1Char('@') || c == QLatin1Char('/')
                                    || c.category() == QChar::Other_Control;
                         }),
            "an address holds no space, user name, path or control character");
    require(remoteDesktopFileText(text).has_value(), "an address that parses goes into a connection file");
    return 0;
}
