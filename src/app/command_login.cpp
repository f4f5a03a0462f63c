#include "app/command_login.h"

#include "app/globals.h"
#include "data/passwords.h"
#include "app/rights.h"
#include "data/db_connection.h"

#include <QSqlQuery>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tovra {

QString ReadPassword()
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios hidden = saved;
        hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void LogInCommandUser(const QString& login, const QString& password, int right, const QString& refusal)
{
    QSqlQuery user = DbConnection::exec(
        QStringLiteral("select emp_password, emp_rights from rights where emp_login = ?"), {login});
    const bool known = user.next();
    if (!known || !VerifyPassword(password, user.value(0).toString()))
        throw CommandLoginError(QStringLiteral("Unknown user or wrong password."));
    Session.CurrentUserLogin = login;
    Session.CurrentRights = user.value(1).toString();
    if (!HasRight(right))
        throw CommandLoginError(refusal);
}

}  // namespace tovra
