/*
 * Reads a password from standard input, with echo hidden on a terminal, and logs in the user of a
 * windowless command: the login is checked, its login and rights are copied into Session, and then
 * one right is required.
 */
#include "app/command_login.h"

#include "app/globals.h"
#include "app/login_user.h"
#include "app/rights.h"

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
        // The Enter key's echo was hidden too, so a newline is printed to end the prompt line.
        std::fputs("\n", stderr);
    }
    // Drops a carriage return left by CRLF input, so "secret\r" becomes "secret"; at end of input
    // the line stays empty.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void LogInCommandUser(const QString& login, const QString& password, int right, const QString& refusal)
{
    const std::optional<UserRights> user = CheckUser(login, password);
    if (!user)
        throw CommandLoginError(QStringLiteral("Unknown user or wrong password."));
    Session.CurrentUserLogin = user->login;
    Session.CurrentRights = user->rights;
    if (!HasRight(right))
        throw CommandLoginError(refusal);
}

}  // namespace tovra
