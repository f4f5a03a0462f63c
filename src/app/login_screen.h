#pragma once

#include "app/login_location.h"
#include "data/db_connection.h"
#include "data/server_address.h"

#include <QWidget>

class QLineEdit;
class QStackedWidget;

namespace tovra {

class LocationChooser;

/// `frmlogin`: asks for the database location on the first run, opens the working
/// database as DbConnection, checks a user name and password against `rights` and opens
/// the main window. Cancel, Esc and closing the window end the program.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void connectWorkingDatabase(DbConnection::OpenMode mode);
    void presetLoginBoxes();
    void useServerFolder(const QString& folder);
    void useDatabaseServer(const ServerAddress& server);
    void useLocation(LocationMode location, const QString& place, DbConnection::OpenMode mode);
    void logIn();
    void endProgram();

    QStackedWidget* pages_;
    QWidget* loginPage_;
    LocationChooser* chooser_;
    QLineEdit* user_;
    QLineEdit* password_;
    bool workingDatabaseOpen_ = false;
    bool finished_ = false;
};

}  // namespace tovra
