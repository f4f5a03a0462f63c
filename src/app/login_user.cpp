/*
 * Checks a typed login and password against the `rights` table and, on a match, copies that row
 * into the global Session; LogIn expects a UserRights returned by CheckUser.
 */
#include "app/login_user.h"

#include "app/globals.h"
#include "app/rights.h"
#include "data/db_connection.h"
#include "data/passwords.h"
#include "data/query_rows.h"

#include <QSqlQuery>

namespace tovra {

std::optional<UserRights> CheckUser(const QString& login, const QString& password)
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select rightsid, emp_password, emp_rights, emp_discount from rights "
                       "where emp_login = ?"),
        {login});
    // `known` is set by any row with this login, so only a login with no rows at all pays for
    // VerifyPasswordOfUnknownUser; when several rows share a login, the first row whose hash
    // matches wins.
    bool known = false;
    for (const QSqlQuery& row : QueryRows(query)) {
        known = true;
        if (!VerifyPassword(password, row.value(1).toString()))
            continue;
        return UserRights{login, row.value(2).toString(), row.value(0).toLongLong(),
                          DiscountLimitFrom(row.value(3).toDouble())};
    }
    if (!known)
        VerifyPasswordOfUnknownUser(password);
    return std::nullopt;
}

void LogIn(const UserRights& user, const QString& typedPassword)
{
    Session.CurrentUserLogin = user.login;
    Session.CurrentRights = user.rights;
    Session.CurrentRightsId = user.rightsId;
    Session.DiscountLimit = user.discountLimit;
    Session.LoginPassword = typedPassword;
}

}  // namespace tovra
