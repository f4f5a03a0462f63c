/*
 * Five boxes for a database server's address. address() reads them, trimmed, into a ServerAddress
 * and refuses with a prompt when the host or the database name is blank.
 */
#include "app/server_fields.h"

#include "ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace tovra {
namespace {

QLineEdit* NamedBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

ServerFields::ServerFields(QWidget* parent)
    : QWidget(parent),
      host_(NamedBox("txt_ServerHost", this)),
      port_(NamedBox("txt_ServerPort", this)),
      database_(NamedBox("txt_ServerDatabase", this)),
      user_(NamedBox("txt_ServerUser", this)),
      sslMode_(new QComboBox(this))
{
    // Ports outside 1 to 65535 cannot be typed, but a blank port is allowed; it reads as 0 in
    // address(), since toInt gives 0 on empty text.
    port_->setValidator(new QIntValidator(1, 65535, port_));
    port_->setPlaceholderText(QStringLiteral("5432"));
    sslMode_->setObjectName(QStringLiteral("cmb_ServerSslMode"));
    // The client library's modes; "prefer" is its own default.
    sslMode_->addItems({QStringLiteral("prefer"), QStringLiteral("require"),
                        QStringLiteral("verify-ca"), QStringLiteral("verify-full"),
                        QStringLiteral("allow"), QStringLiteral("disable")});

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Host"), host_);
    form->addRow(QStringLiteral("Port"), port_);
    form->addRow(QStringLiteral("Database"), database_);
    form->addRow(QStringLiteral("User"), user_);
    form->addRow(QStringLiteral("SSL"), sslMode_);
}

std::optional<ServerAddress> ServerFields::address()
{
    ServerAddress server;
    server.host = host_->text().trimmed();
    server.port = port_->text().trimmed().toInt();
    server.database = database_->text().trimmed();
    server.user = user_->text().trimmed();
    // sslmode is set on every call from the combo's current text, so "prefer" goes in even when
    // the user never touches the combo.
    server.options.insert(QStringLiteral("sslmode"), sslMode_->currentText());
    // The checks run after every field has been read, host first and then database, so only the
    // first blank one is named and focused; port and user may stay blank.
    if (server.host.isEmpty()) {
        prompts().information(QStringLiteral("Enter the host name of the database server"));
        host_->setFocus();
        return std::nullopt;
    }
    if (server.database.isEmpty()) {
        prompts().information(QStringLiteral("Enter the name of the clinic's database"));
        database_->setFocus();
        return std::nullopt;
    }
    return server;
}

}  // namespace tovra
