/*
 * Answers device calls from the tables a test fills, logging each open and request before deciding
 * its outcome, so refused ones are recorded too.
 */
#include "FakeDeviceIo.h"

#include <algorithm>
#include <cstring>

DeviceIo::Handle FakeDeviceIo::open(const QByteArray &path, std::uint32_t access, std::uint32_t share,
                                    std::uint32_t disposition)
{
    opens.append({path, access, share, disposition});
    if (!openable.contains(path))
        return invalidHandle;
    ++openHandles;
    return nextHandle_++;
}

int FakeDeviceIo::control(Handle, std::uint32_t code, QByteArrayView input, QByteArray &answer)
{
    requests.append({code, input.toByteArray(), answer.size()});
    QList<Answer> &queue = answers[code];
    if (queue.isEmpty())
        return 0;
    const Answer next = queue.takeFirst();
    // Copies only as much as the shorter of the two holds; the rest of the caller's buffer keeps
    // its bytes.
    std::memcpy(answer.data(), next.bytes.constData(), std::min(answer.size(), next.bytes.size()));
    return next.result;
}

void FakeDeviceIo::close(Handle)
{
    --openHandles;
}
