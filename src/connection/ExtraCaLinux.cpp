#include "connection/ExtraCa.h"

#include <QFile>

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace {

// Trusts the extra CA file besides the system's certificate authorities.
CURLcode addExtraAuthorities(CURL *, void *sslContext, void *userData)
{
    const auto *caFile = static_cast<const QByteArray *>(userData);
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    if (store)
        X509_STORE_load_file(store, caFile->constData()); // unreadable: the system's CAs still apply
    return CURLE_OK;
}

} // namespace

QByteArray caFileName(const QString &caFile)
{
    return QFile::encodeName(caFile);
}

bool trustExtraCaFile(CURL *handle, const QByteArray &name)
{
    // The extra CAs must not outlive this request in libcurl's cache.
    return curl_easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L) == CURLE_OK
        && curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &addExtraAuthorities) == CURLE_OK
        && curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &name) == CURLE_OK;
}
