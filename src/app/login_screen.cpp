/*
 * Drives the login window through two pages. On the first run a LocationChooser page picks the
 * working database; otherwise the user name and password page shows directly. Loading opens the
 * local database, reads the stored location and connects the working database, and a new location
 * is stored only after its database connects. A successful login drops any main window still open,
 * records the user with LogIn, opens a new main window and closes the login window. The finished_
 * flag keeps that close from quitting the program.
 */
#include "app/login_screen.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/login_location.h"
#include "app/login_location_chooser.h"
#include "app/login_user.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "data/schema.h"
#include "data/server_connection.h"
#include "ui/fill.h"
#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra {
namespace {

// The object name under which CreateScreen builds the main window, and by which open main windows
// are found.
const QString kMainWindow = QStringLiteral("MDIForm1");

QString WithoutTrailingBlanks(QString text)
{
    // Only trailing blanks go: " admin  " becomes " admin".
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

/// A main window left open is dropped without its exit question before the next opens.
void DropOpenMainWindows()
{
    // topLevelWidgets returns its list by value, so deleting a window inside the loop does not
    // disturb the iteration.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == kMainWindow)
            delete window;
    }
}

void OpenMainWindow()
{
    if (QWidget* window = CreateScreen(kMainWindow)) {
        // Closing the window frees it, so a later login does not find it among the top-level
        // windows.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
}

}  // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      pages_(new QStackedWidget(this)),
      loginPage_(new QWidget(pages_)),
      chooser_(new LocationChooser(pages_)),
      user_(new QLineEdit(loginPage_)),
      password_(new QLineEdit(loginPage_))
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(QStringLiteral("Login"));
    // A tool window (no task-bar entry) does not keep the program running by default; the
    // login must, when it is the only window left after Log Off.
    setAttribute(Qt::WA_QuitOnClose, true);

    user_->setObjectName(QStringLiteral("txtusr"));
    password_->setObjectName(QStringLiteral("txtpass"));
    password_->setEchoMode(QLineEdit::Password);
    SelectAllOnFocus(user_);
    SelectAllOnFocus(password_);
    auto* ok = new QPushButton(QStringLiteral("OK"), loginPage_);
    ok->setObjectName(QStringLiteral("cmdsave"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), loginPage_);
    cancel->setObjectName(QStringLiteral("cmdcancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* fields = new QGridLayout(loginPage_);
    fields->addWidget(new QLabel(QStringLiteral("User Name"), loginPage_), 0, 0);
    fields->addWidget(user_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), loginPage_), 1, 0);
    fields->addWidget(password_, 1, 1);
    fields->addLayout(buttons, 2, 0, 1, 2);

    // The login page is added first, so it shows unless load() switches to the chooser.
    pages_->addWidget(loginPage_);
    pages_->addWidget(chooser_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // The size is fixed at the layout's size hint but never smaller than 360 by 180, then the
    // window is centred on the primary screen's free area.
    setFixedSize(sizeHint().expandedTo(QSize(360, 180)));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ok, &QPushButton::clicked, this, &LoginScreen::logIn);
    connect(password_, &QLineEdit::returnPressed, this, &LoginScreen::logIn);
    connect(cancel, &QPushButton::clicked, this, &LoginScreen::endProgram);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this,
            &LoginScreen::endProgram);
    connect(chooser_, &LocationChooser::localChosen, this, [this] {
        useLocation(kLocationLocal, LocalDatabaseFolder, DbConnection::OpenMode::ExistingOnly);
    });
    connect(chooser_, &LocationChooser::serverChosen, this, &LoginScreen::useServerFolder);
    connect(chooser_, &LocationChooser::databaseServerChosen, this, &LoginScreen::useDatabaseServer);
    // Installs the callback that asks for a database server's password; an address without a user
    // is named "your user".
    SetServerPasswordAsker([](const ServerAddress& server) {
        return prompts().askText(QStringLiteral("Database Server"),
                                 QStringLiteral("Password of %1 for %2:")
                                     .arg(server.user.isEmpty() ? QStringLiteral("your user") : server.user,
                                          server.describe()),
                                 true);
    });
    connect(chooser_, &LocationChooser::cancelled, this, &LoginScreen::endProgram);

    // Runs last, so every signal above is connected before load() may switch pages.
    load();
}

void LoginScreen::load()
{
    Guarded([this] {
        // The local database is created on the first run, so the location settings can always be
        // read from it.
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
        DatabaseFolder = DatabaseFolderFromSettings();
        DatabaseServer = DatabaseServerFromSettings();
        // With no stored location yet, the chooser page asks for one and the login boxes stay
        // empty.
        if (DatabaseFolder.isEmpty()) {
            pages_->setCurrentWidget(chooser_);
            return;
        }
        connectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
        presetLoginBoxes();
    });
}

void LoginScreen::connectWorkingDatabase(DbConnection::OpenMode mode)
{
    // On failure DbConnection stays closed: nobody logs in to another database than the
    // chosen one.
    workingDatabaseOpen_ = false;
    ConnectWorkingDatabase(mode);
    // Reached only when ConnectWorkingDatabase does not throw, so a failed connection leaves the
    // flag false and logIn tries again.
    workingDatabaseOpen_ = true;
}

void LoginScreen::presetLoginBoxes()
{
    // Until the presets-changed setting reads "1", the boxes hold the default administrator login
    // and its stored password.
    const bool presetsChanged = ReadSetting(kSettingLoginPresetsChanged).trimmed() == u'1';
    user_->setText(presetsChanged ? QString() : kDefaultAdministratorLogin);
    password_->setText(presetsChanged ? QString() : ReadSetting(kSettingDefaultAdminPassword));
}

void LoginScreen::useServerFolder(const QString& folder)
{
    auto mode = DbConnection::OpenMode::ExistingOnly;
    // The question is asked only for an existing folder without clinic.mdb. A missing folder, or a
    // declined offer, keeps ExistingOnly, so no database is created there.
    const bool noDatabase = QFileInfo(folder).isDir() &&
                            !QFileInfo::exists(QDir(folder).filePath(kDatabaseFileName));
    if (noDatabase &&
        prompts().question(QStringLiteral("There is no clinic database in %1.\n"
                                          "Do you want to create a new clinic database there?")
                               .arg(QDir::toNativeSeparators(folder))))
        mode = DbConnection::OpenMode::CreateIfMissing;
    useLocation(kLocationServer, folder, mode);
}

void LoginScreen::useDatabaseServer(const ServerAddress& server)
{
    Guarded([&] {
        auto mode = DbConnection::OpenMode::ExistingOnly;
        if (ServerDatabaseIsEmpty(server) &&
            prompts().question(QStringLiteral("There is no clinic database in %1.\n"
                                              "Do you want to create a new clinic database there?")
                                   .arg(server.describe())))
            mode = DbConnection::OpenMode::CreateIfMissing;
        // For a database server, the stored place is the address's toText() form, not a folder.
        useLocation(kLocationDatabaseServer, server.toText(), mode);
    });
}

void LoginScreen::useLocation(LocationMode location, const QString& place,
                              DbConnection::OpenMode mode)
{
    // The choice is stored only once its database opens, so a wrong folder can be chosen
    // again instead of failing at every start.
    Guarded([&] {
        const bool onServer = location == kLocationDatabaseServer;
        // On a database server DatabaseFolder stays the local folder, so it is never empty and
        // ImagesFolder resolves under the home folder.
        DatabaseFolder = onServer ? LocalDatabaseFolder : place;
        DatabaseServer = onServer ? place : QString();
        connectWorkingDatabase(mode);
        // StoreDatabaseLocation uses its own connection to the local database, so it works while
        // DbConnection is on the working database just opened.
        StoreDatabaseLocation(location, place);
        pages_->setCurrentWidget(loginPage_);
        presetLoginBoxes();
    });
}

void LoginScreen::logIn()
{
    Guarded([this] {
        // A working database that failed to open at load, or after a choice, is tried again on
        // each OK.
        if (!workingDatabaseOpen_)
            connectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
        // Trailing blanks are dropped for the check, while LogIn gets the password exactly as
        // typed.
        const auto user = CheckUser(WithoutTrailingBlanks(user_->text()),
                                    WithoutTrailingBlanks(password_->text()));
        if (!user) {
            prompts().information(QStringLiteral("Invalid User name or Password....Try again"));
            return;
        }
        DropOpenMainWindows();
        LogIn(*user, password_->text());
        // Set before close(), so the closeEvent that follows returns from endProgram without
        // quitting.
        finished_ = true;
        OpenMainWindow();
        close();
    });
}

void LoginScreen::endProgram()
{
    // close() below sends closeEvent, which calls endProgram again; the flag stops that second
    // call.
    if (finished_)
        return;
    finished_ = true;
    platform().quit(0);
    close();
}

void LoginScreen::closeEvent(QCloseEvent* event)
{
    endProgram();
    // Always accepted: before a login, closing the window ends the program; after one, only this
    // window goes.
    event->accept();
}

TOVRA_REGISTER_SCREEN(frmlogin, LoginScreen)

}  // namespace tovra
