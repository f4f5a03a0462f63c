#pragma once

#include <QString>

namespace tovra {

/// Argon2id hash of a password in libsodium's self-describing string form.
QString HashPassword(const QString& password);

/// True when the password matches a hash made by HashPassword. Any other stored text
/// (empty, damaged, a foreign format) never matches.
bool VerifyPassword(const QString& password, const QString& storedHash);

/// Takes the time VerifyPassword takes, for a login that names no user, so that the time
/// of a refusal does not tell whether a user name exists. Always false.
bool VerifyPasswordOfUnknownUser(const QString& password);

}  // namespace tovra
