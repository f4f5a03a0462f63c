#pragma once

#include "data/server_address.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;

namespace tovra {

/// Where a database server is: host, port, database, user and how to use SSL. No password:
/// that comes from ~/.pgpass or is asked for when connecting.
class ServerFields : public QWidget {
    Q_OBJECT
public:
    explicit ServerFields(QWidget* parent = nullptr);

    /// The typed server; nullopt, after saying what is missing and focusing it, when the
    /// host or the database name is blank.
    std::optional<ServerAddress> address();

private:
    QLineEdit* host_;
    QLineEdit* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QComboBox* sslMode_;
};

}  // namespace tovra
