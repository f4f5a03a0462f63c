#include "app/login_user.h"

#include "app/globals.h"
#include "app/passwords.h"
#include "app/rights.h"
#include "data/db_connection.h"

#include <QSqlQuery>

namespace tovra {

std::optional<UserRights> CheckUser(const QString& login, const QString& password)
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select rightsid, emp_password, emp_rights, emp_discount from rights "
                       "where emp_login = ?"),
        {login});
    bool known = false;
    while (query.next()) {
        known = true;
        if (!VerifyPassword(password, query.value(1).toString()))
            continue;
        return UserRights{login, query.value(2).toString(), query.value(0).toLongLong(),
                          DiscountLimitFrom(query.value(3).toDouble())};
    }
    if (!known)
        VerifyPasswordOfUnknownUser(password);
    return std::nullopt;
}

void LogIn(const UserRights& user, const QString& typedPassword)
{
    CurrentUserLogin = user.login;
    CurrentRights = user.rights;
    CurrentRightsId = user.rightsId;
    DiscountLimit = user.discountLimit;
    LoginPassword = typedPassword;
}

}  // namespace tovra
