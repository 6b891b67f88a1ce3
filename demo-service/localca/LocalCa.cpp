/*
 * Makes a certificate authority and a server certificate signed by it with OpenSSL, and keeps them
 * as PEM files in a folder. ensureLocalCa hands back the files when all three exist; otherwise
 * makeLocalCa builds both certificates in memory and the results are written out. Each helper
 * reports failure by a null, false or empty result, which ends as an empty optional. The
 * authority's private key is neither returned nor stored, so no further certificate can be signed
 * by the same authority later.
 */
#include "localca/LocalCa.h"

#include <QDir>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// The free function is part of the type, so the smart pointers below carry no extra state and
// release their object on every early return.
template<auto Free> struct Deleter {
    template<typename T> void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using OctetString = std::unique_ptr<ASN1_OCTET_STRING, Deleter<ASN1_OCTET_STRING_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

constexpr long secondsPerDay = 24 * 60 * 60;
// In seconds this is 1825 * 86400 = 157,680,000, which fits the long that X509_gmtime_adj takes
// even where long has 32 bits.
constexpr long validDays = 5 * 365;

Key newKey()
{
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
}

// Writes into the serial number the certificate already owns. With 63 random bits the value is
// never negative and fits in 8 bytes.
bool setRandomSerial(X509 *certificate)
{
    BigNumber serial(BN_new());
    return serial && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
           && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) != nullptr;
}

// Fails for an empty name or one over 64 characters, OpenSSL's bounds for a common name.
bool setCommonName(X509_NAME *name, const QByteArray &commonName)
{
    return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(commonName.constData()),
                                      int(commonName.size()), -1, 0)
           == 1;
}

// A certificate with subject, validity and public key set; issuer and extensions are the caller's.
Certificate newCertificate(EVP_PKEY *key, const QByteArray &commonName)
{
    Certificate certificate(X509_new());
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require. Validity
    // starts a day in the past so that a peer whose clock runs somewhat behind still accepts the
    // certificate.
    if (!certificate || X509_set_version(certificate.get(), 2) != 1 || !setRandomSerial(certificate.get())
        || !setCommonName(X509_get_subject_name(certificate.get()), commonName)
        || !X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -secondsPerDay)
        || !X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validDays * secondsPerDay)
        || X509_set_pubkey(certificate.get(), key) != 1)
        return {};
    return certificate;
}

// The context lets OpenSSL work out values such as "hash" and "keyid" from the two certificates,
// so the subject's public key must be set beforehand. X509_add_ext stores a copy, and the local
// extension is freed here.
bool addExtension(X509 *certificate, X509 *issuer, int nid, const QByteArray &value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData()));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

QByteArray subjectAltName(const QStringList &serverNames)
{
    QByteArrayList entries;
    for (const QString &name : serverNames) {
        const QByteArray bytes = name.toUtf8();
        // An address is also written as a DNS entry: libcurl 7.88 on Windows (schannel) checks the
        // name against DNS entries only when it verifies with a CA file of its own.
        if (OctetString(a2i_IPADDRESS(bytes.constData())))
            entries.append(QByteArrayLiteral("IP:") + bytes);
        entries.append(QByteArrayLiteral("DNS:") + bytes);
    }
    return entries.join(',');
}

// Runs a PEM writer, which returns 1 on success, against a memory buffer; an empty result means
// failure.
template<typename Write> QByteArray pemOf(Write write)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO, so they are copied before it is freed on return.
    return QByteArray(data, qsizetype(size));
}

QByteArray certificatePem(X509 *certificate)
{
    return pemOf([certificate](BIO *bio) { return PEM_write_bio_X509(bio, certificate); });
}

QByteArray privateKeyPem(EVP_PKEY *key)
{
    // Without a cipher the key is written unencrypted, so only the file's permissions protect it.
    return pemOf([key](BIO *bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    // The permissions passed to open apply only to a file it creates; an old file left in place
    // would keep its own.
    QFile::remove(path);
    QFile file(path);
    // The flush brings out write errors that buffering would otherwise hide from the result.
    return file.open(QIODevice::WriteOnly, permissions) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

std::optional<CertificatePems> makeLocalCa(const QStringList &serverNames)
{
    if (serverNames.isEmpty())
        return std::nullopt;
    const Key caKey = newKey();
    const Key serverKey = newKey();
    if (!caKey || !serverKey)
        return std::nullopt;

    // The authority is self-signed: its own subject is its issuer and its own key signs it.
    // Signing comes last because the signature covers the names and extensions.
    const Certificate ca = newCertificate(caKey.get(), QByteArrayLiteral("dialvps local CA"));
    if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1
        || !addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign")
        || !addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash")
        || X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        return std::nullopt;

    // The first name also becomes the common name, while all names go into the alternative names.
    // The authority must be complete by now, since "keyid:always" copies its subject key
    // identifier and fails without one.
    const Certificate server = newCertificate(serverKey.get(), serverNames.first().toUtf8());
    if (!server || X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) != 1
        || !addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE")
        || !addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature")
        || !addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth")
        || !addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash")
        || !addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always")
        || !addExtension(server.get(), ca.get(), NID_subject_alt_name, subjectAltName(serverNames))
        || X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        return std::nullopt;

    CertificatePems pems{certificatePem(ca.get()), certificatePem(server.get()), privateKeyPem(serverKey.get())};
    if (pems.caCertificate.isEmpty() || pems.serverCertificate.isEmpty() || pems.serverKey.isEmpty())
        return std::nullopt;
    return pems;
}

std::optional<CertificateFiles> ensureLocalCa(const QString &folder, const QStringList &serverNames)
{
    const QDir dir(folder);
    const CertificateFiles files{dir.filePath(QStringLiteral("ca.pem")), dir.filePath(QStringLiteral("server.pem")),
                                 dir.filePath(QStringLiteral("server-key.pem"))};
    // Existing files are returned unread, so serverNames matters only when one is missing. Then
    // all three are made anew, because a new server certificate comes with a new authority.
    if (QFile::exists(files.caCertificate) && QFile::exists(files.serverCertificate) && QFile::exists(files.serverKey))
        return files;

    const std::optional<CertificatePems> pems = makeLocalCa(serverNames);
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr auto readable = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Making the path "." creates the folder itself, with its parents. The chain stops at the
    // first failure.
    if (!pems || !dir.mkpath(QStringLiteral(".")) || !writeFile(files.serverKey, pems->serverKey, ownerOnly)
        || !writeFile(files.serverCertificate, pems->serverCertificate, readable)
        || !writeFile(files.caCertificate, pems->caCertificate, readable))
        return std::nullopt;
    return files;
}
