#include "app/login_user.h"

#include "app/globals.h"
#include "app/passwords.h"
#include "app/rights.h"
#include "data/db_connection.h"
#include "data/query_rows.h"

#include <QSqlQuery>

namespace tovra {

std::optional<UserRights> CheckUser(const QString& login, const QString& password)
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select rightsid, emp_password, emp_rights, emp_discount from rights "
                       "where emp_login = ?"),
        {login});
    for (const QSqlQuery& row : QueryRows(query)) {
        if (!VerifyPassword(password, row.value(1).toString()))
            continue;
        return UserRights{login, row.value(2).toString(), row.value(0).toLongLong(),
                          DiscountLimitFrom(row.value(3).toDouble())};
    }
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
