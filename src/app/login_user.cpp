#include "app/login_user.h"

#include "app/globals.h"
#include "app/rights.h"
#include "data/db_connection.h"
#include "data/passwords.h"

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
    Session.CurrentUserLogin = user.login;
    Session.CurrentRights = user.rights;
    Session.CurrentRightsId = user.rightsId;
    Session.DiscountLimit = user.discountLimit;
    Session.LoginPassword = typedPassword;
}

}  // namespace tovra
