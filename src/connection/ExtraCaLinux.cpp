#include "connection/ExtraCa.h"

#include "connection/CurlLibrary.h"

#include <QFile>

#include <dlfcn.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace {

// The two OpenSSL functions that add the extra CA file, looked up through the loaded libcurl:
// they come from the very OpenSSL that libcurl was built with.
struct CertStoreFunctions {
    decltype(&SSL_CTX_get_cert_store) contextStore = nullptr;
    decltype(&X509_STORE_load_file) loadFile = nullptr;
};

const CertStoreFunctions &certStore()
{
    static const CertStoreFunctions functions = [] {
        CertStoreFunctions found;
        void *library = curlLibrary()->loadedHandle;
        found.contextStore = reinterpret_cast<decltype(found.contextStore)>(dlsym(library, "SSL_CTX_get_cert_store"));
        found.loadFile = reinterpret_cast<decltype(found.loadFile)>(dlsym(library, "X509_STORE_load_file"));
        return found;
    }();
    return functions;
}

// Trusts the extra CA file besides the system's certificate authorities.
CURLcode addExtraAuthorities(CURL *, void *sslContext, void *userData)
{
    const auto *caFile = static_cast<const QByteArray *>(userData);
    X509_STORE *store = certStore().contextStore(static_cast<SSL_CTX *>(sslContext));
    if (store)
        certStore().loadFile(store, caFile->constData()); // unreadable: the system's CAs still apply
    return CURLE_OK;
}

} // namespace

QByteArray caFileName(const QString &caFile)
{
    return QFile::encodeName(caFile);
}

bool trustExtraCaFile(CURL *handle, const QByteArray &name)
{
    if (!certStore().contextStore || !certStore().loadFile)
        return false;
    const CurlLibrary &curl = *curlLibrary();
    // The extra CAs must not outlive this request in libcurl's cache.
    return curl.easySetopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L) == CURLE_OK
           && curl.easySetopt(handle, CURLOPT_SSL_CTX_FUNCTION, &addExtraAuthorities) == CURLE_OK
           && curl.easySetopt(handle, CURLOPT_SSL_CTX_DATA, &name) == CURLE_OK;
}
