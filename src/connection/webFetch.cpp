#include "connection/webFetch.h"

QByteArray webFetch(const QByteArray &, const WebFetchOptions &)
{
    return {};
}
