#pragma once

#include <QString>
#include <stdexcept>

namespace tovra {

// The login of the commands run without a window (`tovra report`, `tovra import`): they
// open the working database (app/working_database.h) and check the user there.

/// A refused login; the command shows the message and exits with 1.
class CommandLoginError : public std::runtime_error {
public:
    explicit CommandLoginError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// One line from standard input, without its line end. On a terminal the typing is hidden.
QString ReadPassword();

/// Checks the login and password against `rights` and that the user holds the right
/// (a HasRight position), and sets the logged-in user's globals. Throws CommandLoginError
/// with `refusal` when the right is missing.
void LogInCommandUser(const QString& login, const QString& password, int right, const QString& refusal);

}  // namespace tovra
