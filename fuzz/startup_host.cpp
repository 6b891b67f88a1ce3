// The address file's body, as the start-up reads it: the text up to the first zero byte, decoded
// from GBK, is the service host unless it is too long to name one. A text that can name no host
// must fail before any lookup; one that can goes to the resolver, whose first step (the host's
// ASCII form) runs here too. Nothing is looked up or connected.
#include "FuzzSupport.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "connection/ServiceConnection.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = bytesOf(data, size);
    const QByteArray text = hostOfAddressFile(body);
    require(text.size() <= maxHostBytes, "a host text is never longer than a host name can be");
    require(text.isEmpty() || text == upToFirstZero(body), "a host text is the body up to its first zero byte");
    if (text.isEmpty())
        return 0; // the start-up reports a failed address fetch instead
    const QString host = fromGbk(text);
    if (!isPlausibleHost(host)) {
        QTcpSocket socket;
        require(!connectService(socket, host, servicePort, std::chrono::milliseconds(0)),
                "a host text with spaces or control characters is refused before any lookup");
        require(socket.state() == QAbstractSocket::UnconnectedState, "a refused host leaves the socket alone");
        return 0;
    }
    QHostAddress address;
    if (!address.setAddress(host))
        QUrl::toAce(host);
    return 0;
}
