/*
 * Shows three radio choices for the working database: the local one, a folder picked with a
 * dialog, or a database server described by ServerFields. OK turns the checked choice into one of
 * three signals carrying it. Each choice's own inputs are enabled only while its radio button is
 * checked. Cancel is passed on as cancelled, and the chooser stores nothing itself.
 */
#include "app/login_location_chooser.h"

#include "app/globals.h"
#include "app/server_fields.h"
#include "ui/prompts.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tovra {

LocationChooser::LocationChooser(QWidget* parent)
    : QGroupBox(QStringLiteral("Database Location"), parent),
      local_(new QRadioButton(QStringLiteral("Local Database"), this)),
      server_(new QRadioButton(QStringLiteral("Server Database Path"), this)),
      serverPath_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("Browse"), this)),
      databaseServer_(new QRadioButton(QStringLiteral("Database Server"), this)),
      serverFields_(new ServerFields(this))
{
    setObjectName(QStringLiteral("fra_FirstTime"));
    local_->setObjectName(QStringLiteral("opt_LocalPath"));
    server_->setObjectName(QStringLiteral("opt_ServerPath"));
    serverPath_->setObjectName(QStringLiteral("txt_ServerPath"));
    browse_->setObjectName(QStringLiteral("cmd_Browse"));
    databaseServer_->setObjectName(QStringLiteral("opt_DatabaseServer"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_SrvPathOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmd_SrvPathCancel"));

    // Local starts checked, so the other choices' inputs start disabled; the path box is
    // read-only, so only Browse fills it.
    local_->setChecked(true);
    serverPath_->setReadOnly(true);
    browse_->setEnabled(false);
    serverFields_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(local_, 0, 0, 1, 2);
    layout->addWidget(server_, 1, 0, 1, 2);
    layout->addWidget(serverPath_, 2, 0);
    layout->addWidget(browse_, 2, 1);
    layout->addWidget(databaseServer_, 3, 0, 1, 2);
    layout->addWidget(serverFields_, 4, 0, 1, 2);
    layout->addLayout(buttons, 5, 0, 1, 2);

    // toggled carries the new checked state, so a choice's controls are enabled when it is checked
    // and disabled when another radio button takes over. The buttons share one parent, so they
    // exclude each other.
    connect(server_, &QRadioButton::toggled, browse_, &QPushButton::setEnabled);
    connect(databaseServer_, &QRadioButton::toggled, serverFields_, &ServerFields::setEnabled);
    connect(browse_, &QPushButton::clicked, this, &LocationChooser::browse);
    connect(ok, &QPushButton::clicked, this, &LocationChooser::accept);
    connect(cancel, &QPushButton::clicked, this, &LocationChooser::cancelled);
}

void LocationChooser::browse()
{
    // The dialog starts at the current path, or at HomeFolder while none is chosen.
    const QString start = serverPath_->text().isEmpty() ? HomeFolder : serverPath_->text();
    const QString folder = prompts().chooseFolder(QStringLiteral("Server Database Path"), start);
    // A cancelled dialog gives an empty folder and keeps the previous path; cleanPath turns
    // "/srv/clinic/" into "/srv/clinic".
    if (!folder.isEmpty())
        serverPath_->setText(QDir::cleanPath(folder));
}

void LocationChooser::accept()
{
    if (local_->isChecked()) {
        emit localChosen();
        return;
    }
    if (databaseServer_->isChecked()) {
        // When address() gives nothing, no signal is sent and the chooser stays up for another
        // try.
        if (const std::optional<ServerAddress> server = serverFields_->address())
            emit databaseServerChosen(*server);
        return;
    }
    const QString folder = serverPath_->text().trimmed();
    if (folder.isEmpty()) {
        prompts().information(QStringLiteral("Select the serverpath"));
        return;
    }
    emit serverChosen(QDir::cleanPath(folder));
}

}  // namespace tovra
