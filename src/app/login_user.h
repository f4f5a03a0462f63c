#pragma once

#include <QString>
#include <optional>

namespace tovra {

/// What a successful login keeps of the user's `rights` row.
struct UserRights {
    QString login;
    QString rights;
    qint64 rightsId = 0;
    int discountLimit = 0;
};

/// The `rights` row whose login equals `login` exactly (case and blanks count) and whose
/// password hash matches `password`; nullopt when there is none. An unknown login takes as
/// long as a wrong password. Reads DbConnection and throws DbError when it cannot.
std::optional<UserRights> CheckUser(const QString& login, const QString& password);

/// Makes `user` the logged-in user; `typedPassword` is kept as typed, blanks included.
void LogIn(const UserRights& user, const QString& typedPassword);

}  // namespace tovra
