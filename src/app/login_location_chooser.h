#pragma once

#include "data/server_address.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovra {

class ServerFields;

/// The first-run question of the login screen: the working database is the local one, the
/// one in a server folder chosen with a folder dialog, or a database on a database server.
class LocationChooser : public QGroupBox {
    Q_OBJECT
public:
    explicit LocationChooser(QWidget* parent = nullptr);

signals:
    void localChosen();
    /// The chosen folder, without a trailing separator.
    void serverChosen(const QString& folder);
    void databaseServerChosen(const tovra::ServerAddress& server);
    void cancelled();

private:
    void browse();
    void accept();

    QRadioButton* local_;
    QRadioButton* server_;
    QLineEdit* serverPath_;
    QPushButton* browse_;
    QRadioButton* databaseServer_;
    ServerFields* serverFields_;
};

}  // namespace tovra
