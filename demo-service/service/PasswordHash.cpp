/*
 * Turns a password into a salted digest and checks later attempts by deriving the digest again
 * with the stored salt. Both directions go through digestOf, so they use the same iteration count,
 * length and text encoding.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int saltBytes = 16;
constexpr int digestBytes = 32;
constexpr int iterations = 20000;

QByteArray digestOf(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              digestBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // The loop below indexes both arrays by the size of `a`, so unequal sizes must end here.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

PasswordHash::PasswordHash(QByteArray salt, QByteArray digest)
    : salt_(std::move(salt))
    , digest_(std::move(digest))
{
}

PasswordHash PasswordHash::of(const QString &password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, here 16 / 4 = 4 of them, so `saltBytes` must stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / 4);
    return PasswordHash(salt, digestOf(password, salt));
}

bool PasswordHash::matches(const QString &password) const
{
    return sameBytes(digestOf(password, salt_), digest_);
}
