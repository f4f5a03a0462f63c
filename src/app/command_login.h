#pragma once

#include <QString>
#include <stdexcept>

namespace tovra {

// The login of the commands run without a window (`tovra report`, `tovra import`): they
// open the working database as the program does at login and check the user there.

/// A refused login or an unusable database; the command shows the message and exits with 1.
class CommandLoginError : public std::runtime_error {
public:
    explicit CommandLoginError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// One line from standard input, without its line end. On a terminal the typing is hidden.
QString ReadPassword();

/// Opens DbConnection on the working database of the home folder, as the program does at
/// login. Throws CommandLoginError while no location has been chosen, DbError when the
/// database cannot be used.
void OpenWorkingDatabase(const QString& home);

/// Checks the login and password against `rights` and that the user holds the right
/// (a HasRight position), and sets the logged-in user's globals. Throws CommandLoginError
/// with `refusal` when the right is missing.
void LogInCommandUser(const QString& login, const QString& password, int right, const QString& refusal);

}  // namespace tovra
