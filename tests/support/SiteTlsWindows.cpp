#include "support/SiteTls.h"

// The certificate maker is built with OpenSSL, which the Windows build does not have: the Windows
// tests reach HTTPS through the demo service's site, and their own test sites speak HTTP.
std::optional<SiteTls> makeSiteTls(const QString &, const QStringList &)
{
    return std::nullopt;
}
