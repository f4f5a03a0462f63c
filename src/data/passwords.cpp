/*
 * Hashes and checks passwords with libsodium's password-hash string functions, starting the
 * library once before either is used.
 */
#include "data/passwords.h"

#include "data/db_error.h"

#include <sodium.h>

namespace tovra {
namespace {

/// The hash of a random password that was never kept, made with HashPassword's settings.
const QString kUnknownUserHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$vKmJeZAOe49yp3T7jGz2qQ$PiMqN0Suugte3ci0F2PEvVyAu5EMrtw2QsgKBw1NiBA");

void EnsureSodium()
{
    // The static is set on the first call only. sodium_init returns a negative value only on
    // failure and 1 when the library is already started, so later calls reuse the first result.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("The password library could not be started."));
}

}  // namespace

QString HashPassword(const QString& password)
{
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& password, const QString& storedHash)
{
    EnsureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // crypto_pwhash_STRBYTES counts the terminating zero, so a stored hash must be shorter than
    // it; an empty or longer text is refused before libsodium reads it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool VerifyPasswordOfUnknownUser(const QString& password)
{
    // Runs the full check against a fixed hash and discards the outcome, so the time spent matches
    // that of a real check.
    VerifyPassword(password, kUnknownUserHash);
    return false;
}

}  // namespace tovra
