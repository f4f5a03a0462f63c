/*
 * Tests the login screen on a ClinicTest home. It covers the first-run chooser that stores where
 * the working database is: the local file, a server folder or a database server. It also covers
 * the next start that goes straight to the login, and the login itself. Each test opens frmlogin
 * through the screen registry and drives it with QTest. It then checks the Session globals, the
 * local database's settings, the prompts shown and whether an MDIForm1 main window exists. A
 * refused login must leave the fake previous user's Session untouched. LoginServerTest works on
 * databases made on the shared test server and drops them on teardown.
 */
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "data/server_connection.h"
#include "support/clinic_test.h"
#include "support/test_server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>

using namespace tovra;
using tovra::test::Child;
using tovra::test::ClinicTest;
using tovra::test::TestServer;

namespace {

// The one message for every refused login, whichever part was wrong.
const QString kInvalidLogin = QStringLiteral("Invalid User name or Password....Try again");

/// The login screen on a fresh home whose local database has not been told where the
/// working database is. A previous user is "logged in", so a failed attempt can be seen to
/// leave them alone.
class LoginTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // Read before any test changes the settings, to compare with the preset password box.
        defaultPassword_ = ReadSetting(kSettingDefaultAdminPassword);
        // A fake previous session that ExpectPreviousUserKept checks is left exactly as it was.
        Session.CurrentUserLogin = QStringLiteral("previous");
        Session.CurrentRights = QStringLiteral("1010101010");
        Session.CurrentRightsId = 99;
        Session.DiscountLimit = 7;
        Session.LoginPassword = QStringLiteral("previous password");
    }

    void TearDown() override
    {
        // The main window asks before it closes; these tests only need to see it open.
        delete MainWindow();
        ClinicTest::TearDown();
    }

    // The login is shown, so the isVisible checks on its parts reflect what the screen itself
    // hides.
    static QWidget* OpenLogin()
    {
        QWidget* login = CreateScreen(QStringLiteral("frmlogin"));
        login->show();
        return login;
    }

    // Found by object name among top-level widgets, so a main window the login made is found; null
    // when there is none.
    static QWidget* MainWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("MDIForm1"))
                return window;
        }
        return nullptr;
    }

    static bool ShowsChooser(QWidget* login)
    {
        // The chooser frame is showing and the user box is not.
        return Child(login, "fra_FirstTime")->isVisible() && !Child(login, "txtusr")->isVisible();
    }

    static void Type(QWidget* login, const QString& user, const QString& password)
    {
        // Each box is cleared before typing, so text from an earlier attempt does not stay.
        for (const auto& [box, text] : {std::pair{"txtusr", user}, std::pair{"txtpass", password}}) {
            auto* edit = Child<QLineEdit>(login, box);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }

    static void Click(QWidget* screen, const char* button)
    {
        // A real mouse click, which a disabled button ignores.
        QTest::mouseClick(Child<QPushButton>(screen, button), Qt::LeftButton);
    }

    /// A setting of the local database, read beside whatever DbConnection is open on.
    static QString LocalSetting(int settingId)
    {
        QString value;
        {
            // A second connection named local_probe on the local file, so the main DbConnection,
            // which may be on a server, is left where it is.
            QSqlDatabase db = DbConnection::openSeparate(LocalDatabasePath(), "local_probe",
                                                         DbConnection::OpenMode::ExistingOnly);
            QSqlQuery query(db);
            query.prepare("select setting_value from settings where settingid = ?");
            query.addBindValue(settingId);
            if (query.exec() && query.next())
                value = query.value(0).toString();
        }
        // Called only after the QSqlDatabase and its query have left the inner scope; otherwise Qt
        // warns that the connection is still in use.
        QSqlDatabase::removeDatabase("local_probe");
        return value;
    }

    static void AddUser(qint64 empId, const QString& login, const QString& password,
                        const QString& rights, double discount)
    {
        DbConnection::exec("insert into employees(empId, emp_firstname, emp_lastname, "
                           "emp_designation) values(?, 'Ann', 'Lee', 2)",
                           {empId});
        // The rights row holds HashPassword's result, not the password itself.
        DbConnection::exec("insert into rights(rightsid, empid, emp_login, emp_password, "
                           "emp_discount, emp_rights) values(?, ?, ?, ?, ?, ?)",
                           {empId, empId, login, HashPassword(password), discount, rights});
    }

    void ExpectPreviousUserKept() const
    {
        EXPECT_EQ(Session.CurrentUserLogin, "previous");
        EXPECT_EQ(Session.CurrentRights, "1010101010");
        EXPECT_EQ(Session.CurrentRightsId, 99);
        EXPECT_EQ(Session.DiscountLimit, 7);
        EXPECT_EQ(Session.LoginPassword, "previous password");
        // A refused login opens no main window either.
        EXPECT_EQ(MainWindow(), nullptr);
    }

    QString defaultPassword_;
};

TEST_F(LoginTest, FirstRunStoresTheLocalChoiceAndTheNextStartGoesStraightToTheLogin)
{
    QWidget* firstRun = OpenLogin();
    EXPECT_TRUE(ShowsChooser(firstRun));
    // Local is preselected, and Browse stays off until a server folder is chosen.
    EXPECT_TRUE(Child<QRadioButton>(firstRun, "opt_LocalPath")->isChecked());
    EXPECT_FALSE(Child(firstRun, "cmd_Browse")->isEnabled());

    // OK on the local choice stores mode 1 and points DatabaseFolder at the local folder.
    Click(firstRun, "cmd_SrvPathOk");
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "1");
    EXPECT_EQ(DatabaseFolder, LocalDatabaseFolder);
    EXPECT_FALSE(ShowsChooser(firstRun));
    firstRun->hide();

    QWidget* nextStart = OpenLogin();
    EXPECT_FALSE(ShowsChooser(nextStart));
    // The second start presets the default administrator and password, hidden by password echo.
    EXPECT_EQ(Child<QLineEdit>(nextStart, "txtusr")->text(), kDefaultAdministratorLogin);
    EXPECT_EQ(Child<QLineEdit>(nextStart, "txtpass")->text(), defaultPassword_);
    EXPECT_EQ(Child<QLineEdit>(nextStart, "txtpass")->echoMode(), QLineEdit::Password);

    QTest::keyClick(Child(nextStart, "txtusr"), Qt::Key_Return);  // Enter here does nothing
    EXPECT_EQ(MainWindow(), nullptr);
    // Enter in the password box, the last field, presses the default login button.
    QTest::keyClick(Child(nextStart, "txtpass"), Qt::Key_Return);
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(Session.CurrentUserLogin, kDefaultAdministratorLogin);
    // The default administrator gets all ten rights, rights id 1 and a discount limit of 100.
    EXPECT_EQ(Session.CurrentRights, "1111111111");
    EXPECT_EQ(Session.CurrentRightsId, 1);
    EXPECT_EQ(Session.DiscountLimit, 100);
    EXPECT_EQ(Session.LoginPassword, defaultPassword_);
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(MainWindow()->isVisible());
    // The login hides itself, and no quit is asked for.
    EXPECT_FALSE(nextStart->isVisible());
    EXPECT_TRUE(platform().quitCodes.isEmpty());
}

TEST_F(LoginTest, AServerFolderIsStoredOnlyOnceItsDatabaseOpens)
{
    QTemporaryDir server;
    QWidget* login = OpenLogin();
    Child<QRadioButton>(login, "opt_ServerPath")->click();
    EXPECT_TRUE(Child(login, "cmd_Browse")->isEnabled());

    Click(login, "cmd_SrvPathOk");
    // OK with no folder chosen asks for one.
    EXPECT_EQ(prompts().lastMessage(), "Select the serverpath");
    // The queued path is what the next Browse returns; the box shows it without the trailing
    // slash.
    prompts().answerPath(server.path() + "/");
    Click(login, "cmd_Browse");
    prompts().answerPath("");  // cancelled: the folder stays
    Click(login, "cmd_Browse");
    EXPECT_EQ(Child<QLineEdit>(login, "txt_ServerPath")->text(), server.path());

    // An empty folder gets a database only when the user says so.
    const QString serverFile = QDir(server.path()).filePath(kDatabaseFileName);
    // For an empty folder the answer is no to making a database there, so no file is made, mode
    // stays 0 and the chooser stays.
    prompts().answerQuestion(false);
    Click(login, "cmd_SrvPathOk");
    EXPECT_TRUE(prompts().lastMessage().contains("does not exist"));
    EXPECT_FALSE(QFile::exists(serverFile));
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "0");
    EXPECT_TRUE(ShowsChooser(login));

    // With yes the database file is made, and mode 2 with the folder is stored once it opens.
    prompts().answerQuestion(true);
    Click(login, "cmd_SrvPathOk");
    EXPECT_EQ(prompts().shown().back().kind, tovra::test::ShownPrompt::Question);
    EXPECT_EQ(DbConnection::filePath(), serverFile);
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "2");
    EXPECT_EQ(LocalSetting(kSettingServerFolder), server.path());
    EXPECT_FALSE(ShowsChooser(login));
    login->hide();

    // The next start opens the server's database without asking.
    prompts().clear();
    QWidget* nextStart = OpenLogin();
    EXPECT_FALSE(ShowsChooser(nextStart));
    EXPECT_TRUE(prompts().shown().isEmpty());
    EXPECT_EQ(DatabaseFolder, server.path());
    EXPECT_EQ(DbConnection::filePath(), serverFile);
}

TEST_F(LoginTest, AnUnreachableWorkingDatabaseKeepsEveryoneOutUntilItOpens)
{
    QTemporaryDir parent;
    const QString server = QDir(parent.path()).filePath("share");
    // Mode 2 with a share folder that does not exist.
    WriteSetting(kSettingLocationMode, "2");
    WriteSetting(kSettingServerFolder, server);

    QWidget* login = OpenLogin();
    EXPECT_TRUE(prompts().lastMessage().contains("does not exist"));
    EXPECT_FALSE(ShowsChooser(login));
    EXPECT_FALSE(DbConnection::isOpen());  // never the local file instead

    Type(login, kDefaultAdministratorLogin, defaultPassword_);
    prompts().clear();
    // The login button tries the open again and fails the same way, leaving the previous user in
    // place.
    Click(login, "cmdsave");
    EXPECT_TRUE(prompts().lastMessage().contains("does not exist"));
    ExpectPreviousUserKept();
    EXPECT_TRUE(login->isVisible());

    // The share comes back: the next attempt reconnects and logs in.
    ASSERT_TRUE(QDir().mkpath(server));
    // The template database is copied in and made writable by its owner, whatever permissions the
    // copy kept.
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), QDir(server).filePath(kDatabaseFileName)));
    QFile::setPermissions(QDir(server).filePath(kDatabaseFileName),
                          QFile::ReadOwner | QFile::WriteOwner);
    Click(login, "cmdsave");
    EXPECT_EQ(DbConnection::filePath(), QDir(server).filePath(kDatabaseFileName));
    EXPECT_EQ(Session.CurrentUserLogin, kDefaultAdministratorLogin);
    EXPECT_NE(MainWindow(), nullptr);
}

TEST_F(LoginTest, WrongCredentialsChangeNothing)
{
    // Mode 1 skips the chooser and opens the local database.
    WriteSetting(kSettingLocationMode, "1");
    QWidget* login = OpenLogin();
    // A quoted SQL fragment and empty boxes must be refused like any other wrong pair.
    const std::pair<QString, QString> attempts[] = {
        {kDefaultAdministratorLogin, defaultPassword_ + "0"},
        {kDefaultAdministratorLogin.toUpper(), defaultPassword_},  // case counts
        {" " + kDefaultAdministratorLogin, defaultPassword_},      // so do leading blanks
        {"admin' or '1'='1", "x' or '1'='1"},
        {"", ""},
    };
    for (const auto& [user, password] : attempts) {
        Type(login, user, password);
        prompts().clear();
        Click(login, "cmdsave");
        EXPECT_EQ(prompts().messages(), QStringList{kInvalidLogin}) << user.toStdString();
        // The boxes keep what was typed, so the user can correct it.
        EXPECT_EQ(Child<QLineEdit>(login, "txtusr")->text(), user);
        EXPECT_EQ(Child<QLineEdit>(login, "txtpass")->text(), password);
        EXPECT_TRUE(login->isVisible());
        ExpectPreviousUserKept();
    }
    // No attempt adds a rights row.
    EXPECT_EQ(Count("rights"), 1);
}

constexpr int kTimedRuns = 5;

qint64 ElapsedMs(const std::function<void()>& attempt)
{
    QElapsedTimer timer;
    timer.start();
    attempt();
    return timer.elapsed();
}

TEST_F(LoginTest, AnUnknownUserIsRefusedAsSlowlyAsAWrongPassword)
{
    WriteSetting(kSettingLocationMode, "1");
    QWidget* login = OpenLogin();
    const auto attempt = [&](const QString& user) {
        // Captures user by value, because the attempt's parameter is gone by the time the returned
        // lambda runs.
        return [&, user] {
            Type(login, user, "not the password");
            Click(login, "cmdsave");
        };
    };
    // The shortest of a few runs, alternating, so load on the machine slows both kinds alike.
    qint64 wrongPassword = std::numeric_limits<qint64>::max();
    qint64 unknownUser = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kTimedRuns; ++run) {
        wrongPassword = std::min(wrongPassword, ElapsedMs(attempt(kDefaultAdministratorLogin)));
        unknownUser = std::min(unknownUser, ElapsedMs(attempt("nobody")));
    }
    // The unknown user's best time must be at least half the wrong password's: 40 ms against 80 ms
    // passes, 30 ms against 80 ms fails.
    EXPECT_GE(unknownUser * 2, wrongPassword) << unknownUser << " ms against " << wrongPassword << " ms";
    // Each of the ten attempts shows exactly one refusal.
    EXPECT_EQ(prompts().messages().size(), 2 * kTimedRuns);
}

TEST_F(LoginTest, TheBoxesArePresetUntilTheAdministratorWasEdited)
{
    WriteSetting(kSettingLocationMode, "1");
    // A presets-changed value of "1" empties both boxes; "0" or an empty value keeps them preset.
    const std::pair<QString, bool> cases[] = {{"0", true}, {"", true}, {"1", false}};
    for (const auto& [presetsChanged, preset] : cases) {
        WriteSetting(kSettingLoginPresetsChanged, presetsChanged);
        QWidget* login = OpenLogin();
        EXPECT_EQ(Child<QLineEdit>(login, "txtusr")->text(),
                  preset ? kDefaultAdministratorLogin : QString());
        EXPECT_EQ(Child<QLineEdit>(login, "txtpass")->text(), preset ? defaultPassword_ : QString());
        login->hide();
    }
}

TEST_F(LoginTest, AUserWithoutRightsLogsInWithTheTypedPasswordKept)
{
    WriteSetting(kSettingLocationMode, "1");
    // No rights and a discount of 12.5, which the session holds as 12.
    AddUser(2, "nurse", "pw", "0000000000", 12.5);
    // A leftover window named MDIForm1 must be deleted by the login and replaced by a new main
    // window.
    auto* leftOver = new QWidget;
    leftOver->setObjectName("MDIForm1");
    const QPointer<QWidget> oldMainWindow = leftOver;

    QWidget* login = OpenLogin();
    Type(login, "nurse", "pw ");  // a trailing blank does not count
    Click(login, "cmdsave");
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(Session.CurrentUserLogin, "nurse");
    EXPECT_EQ(Session.CurrentRights, "0000000000");
    EXPECT_EQ(Session.CurrentRightsId, 2);
    EXPECT_EQ(Session.DiscountLimit, 12);
    // The session keeps the password as typed, trailing blank included.
    EXPECT_EQ(Session.LoginPassword, "pw ");
    // Every right from 1 to kRightCount is off for an all-zero rights string.
    for (int position = 1; position <= kRightCount; ++position)
        EXPECT_FALSE(HasRight(position)) << position;
    EXPECT_TRUE(oldMainWindow.isNull());
    EXPECT_NE(MainWindow(), nullptr);
}

TEST_F(LoginTest, EscCancelAndClosingEndTheProgram)
{
    WriteSetting(kSettingLocationMode, "1");
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Esc", [](QWidget* login) { QTest::keyClick(Child(login, "txtusr"), Qt::Key_Escape); }},
        {"Cancel", [](QWidget* login) { Click(login, "cmdcancel"); }},
        {"close", [](QWidget* login) { login->close(); }},
    };
    for (const auto& [way, act] : ways) {
        platform().quitCodes.clear();
        QWidget* login = OpenLogin();
        QApplication::setActiveWindow(login);
        act(login);
        // platform() records quit codes instead of quitting; each way must ask to quit once with
        // code 0.
        EXPECT_EQ(platform().quitCodes, QList<int>{0}) << way;
        EXPECT_FALSE(login->isVisible()) << way;
    }

    // On the chooser, Cancel also ends the program and stores no location.
    WriteSetting(kSettingLocationMode, "0");
    platform().quitCodes.clear();
    QWidget* firstRun = OpenLogin();
    Click(firstRun, "cmd_SrvPathCancel");
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "0");
}

TEST_F(LoginTest, TheProgramKeepsRunningWhileTheLoginIsItsOnlyWindow)
{
    WriteSetting(kSettingLocationMode, "1");
    auto* loggingOff = new QWidget;  // a main window closing for Log Off
    loggingOff->show();
    OpenLogin();
    // The other window closes at the first turn of the loop, leaving the login as the only window;
    // the program must not quit then.
    QTimer::singleShot(0, loggingOff, &QWidget::close);
    // Getting 7 back shows the loop ran until this exit and did not end with the closing window.
    QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
}

/// The first run chooses a database on the test server.
class LoginServerTest : public LoginTest {
protected:
    void TearDown() override
    {
        // The password asker and the typed passwords are reset and the connection closed before
        // the drops, since a server does not drop a database still in use.
        SetServerPasswordAsker({});
        ForgetTypedServerPasswords();
        DbConnection::close();
        for (const QString& name : created_)
            TestServer::shared().dropDatabase(name);
        LoginTest::TearDown();
    }

    ServerAddress EmptyDatabase()
    {
        const ServerAddress server = TestServer::shared().createEmptyDatabase();
        // Each name is recorded so TearDown drops it.
        created_ << server.database;
        return server;
    }

    static void ChooseServer(QWidget* login, const ServerAddress& server)
    {
        Child<QRadioButton>(login, "opt_DatabaseServer")->click();
        for (const auto& [box, text] : {std::pair{"txt_ServerHost", server.host},
                                        std::pair{"txt_ServerDatabase", server.database},
                                        std::pair{"txt_ServerUser", server.user}}) {
            auto* edit = Child<QLineEdit>(login, box);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        Click(login, "cmd_SrvPathOk");
    }

    QStringList created_;
};

TEST_F(LoginServerTest, ADatabaseServerIsChosenOnceAndUsedByEveryLaterStart)
{
    const ServerAddress server = EmptyDatabase();
    QWidget* login = OpenLogin();
    // The server boxes stay off until the database-server choice is made.
    EXPECT_FALSE(Child(login, "txt_ServerHost")->isEnabled());
    Child<QRadioButton>(login, "opt_DatabaseServer")->click();
    EXPECT_TRUE(Child(login, "txt_ServerHost")->isEnabled());
    Click(login, "cmd_SrvPathOk");
    EXPECT_EQ(prompts().lastMessage(), "Enter the host name of the database server");

    // An empty database gets a clinic only when the user says so.
    prompts().answerQuestion(false);
    ChooseServer(login, server);
    EXPECT_TRUE(prompts().lastMessage().contains("holds no clinic yet"));
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "0");
    EXPECT_TRUE(ShowsChooser(login));

    prompts().answerQuestion(true);
    ChooseServer(login, server);
    EXPECT_FALSE(ShowsChooser(login));
    // Mode 3 is stored with the connection as text, which ServerAddress::parse reads back.
    EXPECT_EQ(LocalSetting(kSettingLocationMode), "3");
    const ServerAddress stored = ServerAddress::parse(LocalSetting(kSettingServerConnection));
    EXPECT_EQ(stored.database, server.database);
    EXPECT_EQ(stored.host, server.host);
    // The working connection is now on Postgres.
    EXPECT_EQ(CurrentEngine(), SqlEngine::Postgres);
    login->hide();

    // The next start logs in on the server without asking.
    prompts().clear();
    QWidget* nextStart = OpenLogin();
    EXPECT_FALSE(ShowsChooser(nextStart));
    EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(DatabaseFolder, LocalDatabaseFolder);  // photos and help stay in the home
    Type(nextStart, kDefaultAdministratorLogin, defaultPassword_);
    Click(nextStart, "cmdsave");
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(Session.CurrentUserLogin, kDefaultAdministratorLogin);
    EXPECT_NE(MainWindow(), nullptr);
    // The login uses the stored server's database.
    EXPECT_EQ(DbConnection::database().databaseName(), server.database);
}

TEST_F(LoginServerTest, RefusedServersAreNotStoredAndAnUnreachableOneKeepsEveryoneOut)
{
    ServerAddress unreachable = TestServer::shared().address("clinic");
    // A host that is a path to nothing in the temp folder, so no server answers there.
    unreachable.host = QDir::temp().filePath("no-server-here");
    ServerAddress desk = EmptyDatabase();
    // A user that needs a password; the queued answer "wrong" is typed for it.
    desk.user = TestServer::kPasswordUser;

    QWidget* login = OpenLogin();
    prompts().answerText(QStringLiteral("wrong"));
    const std::pair<ServerAddress, const char*> refused[] = {
        {unreachable, "cannot be reached"},
        {desk, "refused the password of user tovra_desk"},
    };
    for (const auto& [server, message] : refused) {
        prompts().clear();
        ChooseServer(login, server);
        EXPECT_TRUE(prompts().lastMessage().contains(message)) << prompts().lastMessage().toStdString();
        EXPECT_EQ(LocalSetting(kSettingLocationMode), "0");
        EXPECT_TRUE(ShowsChooser(login));
    }
    login->hide();

    // A stored server that has gone away: the login says so and lets nobody in.
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    WriteSetting(kSettingLocationMode, "3");
    WriteSetting(kSettingServerConnection, unreachable.toText());
    prompts().clear();
    QWidget* nextStart = OpenLogin();
    EXPECT_TRUE(prompts().lastMessage().contains("cannot be reached"));
    // Left closed: there is no fallback to the local file.
    EXPECT_FALSE(DbConnection::isOpen());
    Type(nextStart, kDefaultAdministratorLogin, defaultPassword_);
    Click(nextStart, "cmdsave");
    EXPECT_TRUE(prompts().lastMessage().contains("cannot be reached"));
    ExpectPreviousUserKept();
}

}  // namespace
