/*
 * Tests the main window that login opens (the "MDIForm1" screen). The tests drive it through menu
 * actions, right-click popup items and keystrokes, then check what prompts() and platform()
 * report. MainWindowTest owns the window in window_ and seeds the clinic's setup row in the
 * database. It also has helpers that list the MDI sub-windows, find visible modal top-level
 * windows, and trigger actions by object name or by popup caption. Two parameterised suites repeat
 * one test for every gated menu item and every keyboard shortcut. Helpers that use window_ need
 * OpenMainWindow to have run first in that test.
 */
#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/main_window_menus.h"
#include "app/main_window_modules.h"
#include "ui/popup_menu.h"
#include "app/screen_registry.h"
#include "backup/database_copy.h"
#include "data/db_connection.h"
#include "support/clinic_test.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tovra {
namespace {

// Exact message the gate tests expect as the last one shown when a right is withheld.
const QString kNotAuthorised = QStringLiteral("You are not authorised to open this module");
// Compared exactly against the shown prompt text, including the trailing space.
const QString kExitQuestion = QStringLiteral("Do you want to continue Exit ");

// Base fixture for every main window test. It holds no state but the owned window, and everything
// else is read back from widgets and the fixture's records.
class MainWindowTest : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // PopupScreenKey is global, so it is cleared here. This keeps a popup item from an earlier
        // test from setting what popup Refresh reopens.
        PopupScreenKey.clear();
    }

    void TearDown() override
    {
        // Deleted, not closed: closing would ask the exit question.
        window_.reset();
        ClinicTest::TearDown();
    }

    // Saves a fixed clinic (hours 9 to 17, 15-minute consultations) and then writes the reminder
    // flag as 1 or 0 with a separate update. The default leaves the reminder off so that no alerts
    // window opens at start.
    static void SetUpClinic(bool showReminder = false)
    {
        ClinicSetup setup;
        setup.clinic = QStringLiteral("Harbour Clinic");
        setup.phone = QStringLiteral("555-0100");
        setup.city = QStringLiteral("Porto");
        setup.country = QStringLiteral("Portugal");
        setup.clinicStart = 9;
        setup.clinicEnd = 17;
        setup.consultation = 15;
        SaveClinicSetup(setup);
        DbConnection::exec(QStringLiteral("update setup set setup_show_reminder = ?"), {showReminder ? 1 : 0});
    }

    /// The main window as the login opens it.
    QWidget* OpenMainWindow()
    {
        // reset deletes any window from an earlier call before the new one is built. This lets a
        // test open the window twice to act as a second login.
        window_.reset(CreateScreen(QStringLiteral("MDIForm1")));
        window_->show();
        return window_.get();
    }

    /// Names of the module screens open in the main window.
    QStringList OpenScreens() const
    {
        // Runs pending deleteLater deletions first, so a sub-window already closed that way is not
        // listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        // Object names of the widgets inside the "mdi_area" sub-windows, in subWindowList order.
        for (QMdiSubWindow* window : test::Child<QMdiArea>(window_.get(), "mdi_area")->subWindowList())
            names << window->widget()->objectName();
        return names;
    }

    // Returns nullptr unless the screen is an open sub-window, so a child of that name that is not
    // open is never returned.
    QWidget* OpenScreen(const QString& name) const
    {
        if (!OpenScreens().contains(name))
            return nullptr;
        return window_->findChild<QWidget*>(name);
    }

    /// A modal window shown over the main window.
    static QWidget* ModalWindow(const QString& name)
    {
        // Only a visible top-level widget counts, so a modal window that still exists but was
        // closed reads as shut.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == name && window->isVisible())
                return window;
        }
        return nullptr;
    }

    bool IsOpen(const QString& screen) const
    {
        // The module's presentation picks the check: modal screens are looked for among top-level
        // windows, the rest among sub-windows. FindModule's result is dereferenced, so screen must
        // name a known module.
        const Module* module = FindModule(screen);
        return module->presentation == ModulePresentation::Modal ? ModalWindow(screen) != nullptr
                                                                 : OpenScreens().contains(screen);
    }

    void Trigger(const QString& actionName) const
    {
        // Looks the action up by object name anywhere under the window and triggers it at once.
        test::Child<QAction>(window_.get(), actionName)->trigger();
    }

    /// Triggers the right-click menu's item of that caption (searched through its sub-menus).
    void TriggerPopup(const QString& caption) const
    {
        // ASSERT_NE in a void helper returns only from this helper on failure, and the calling
        // test goes on.
        QAction* item = FindAction(test::Child<QMenu>(window_.get(), "mnu_popup"), caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        item->trigger();
    }

    // Depth-first search where only leaf items can match. The caption's '&' is doubled before
    // comparing, so "Doctors & Staff" matches an action whose text is "Doctors && Staff".
    static QAction* FindAction(QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* found = FindAction(action->menu(), caption))
                    return found;
            } else if (action->text() == QString(caption).replace(u'&', QStringLiteral("&&"))) {
                return action;
            }
        }
        return nullptr;
    }

    // Null until OpenMainWindow, then owned here and deleted by TearDown.
    std::unique_ptr<QWidget> window_;
};

// ---- loading ----------------------------------------------------------------------------

TEST_F(MainWindowTest, LoadsTheClinicSetUpIntoGlobals)
{
    SetUpClinic();
    DbConnection::exec(QStringLiteral("update setup set setup_patient_file_no = 2,"
                                      " setup_patient_file_prefix = 'PF', setup_invoice_file_no = 3"));
    // Cleared so the check below can only pass if opening the window reloads the name from the
    // database.
    Clinic.ClinicName.clear();
    QWidget* window = OpenMainWindow();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovra"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Clinic.ClinicName, QStringLiteral("Harbour Clinic"));
    EXPECT_EQ(Clinic.PatientFileNoMode, 2);
    EXPECT_EQ(Clinic.PatientFileNoPrefix, QStringLiteral("PF"));
    EXPECT_EQ(Clinic.InvoiceNoMode, 3);
    // Loading a complete setup shows no message at all.
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
}

TEST_F(MainWindowTest, ReminderOpensAtStartWhenAskedForAndAllowed)
{
    SetUpClinic(true);
    // Only the eighth character is '1', granting only right 8, the right the gate cases give to
    // frm_Alerts.
    LogInAs(QStringLiteral("0000000100"));
    OpenMainWindow();
    EXPECT_NE(ModalWindow(QStringLiteral("frm_Alerts")), nullptr);
    // With the reminder open, no module screen opens behind it.
    EXPECT_TRUE(OpenScreens().isEmpty());
}

TEST_F(MainWindowTest, ReminderStaysShutWithoutItsRight)
{
    SetUpClinic(true);
    // Every right except 8: the reminder is withheld, and frm_apps opens at start instead.
    LogInAs(QStringLiteral("1111111011"));
    OpenMainWindow();
    EXPECT_EQ(ModalWindow(QStringLiteral("frm_Alerts")), nullptr);
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
}

TEST_F(MainWindowTest, SetUpFailureIsShownAndTheWindowStillOpens)
{
    // Without the setup table, loading fails, but the window still shows and reports a message
    // naming setup.
    DbConnection::exec(QStringLiteral("drop table setup"));
    QWidget* window = OpenMainWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("setup")))
        << prompts().lastMessage().toStdString();
    EXPECT_TRUE(OpenScreens().isEmpty());
}

// ---- the rights gate --------------------------------------------------------------------

struct GateCase {
    const char* action;  // menu item or tool bar button
    const char* screen;
    int right;  // 0: no right needed
};

// Lets gtest print a failing case by its action name.
void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.action;
}

class MainWindowGate : public MainWindowTest, public ::testing::WithParamInterface<GateCase> {};

// Builds a ten-character rights string in which character n-1 is right n. For example,
// RightsWith(3, false) is "1101111111" (all but appointments) and RightsWith(3, true) is
// "0010000000" (appointments only). For right 0 no character changes, so false gives every right
// and true gives none.
QString RightsWith(int right, bool granted)
{
    QString rights(10, granted ? u'0' : u'1');
    if (right > 0)
        rights[right - 1] = granted ? u'1' : u'0';
    return rights;
}

TEST_P(MainWindowGate, OpensOnlyWithTheRight)
{
    const GateCase c = GetParam();
    const QString screen = QString::fromLatin1(c.screen);
    SetUpClinic();
    LogInAs(RightsWith(c.right, false));
    OpenMainWindow();
    // Cases needing no right skip the refusal half, since no right can be withheld from them.
    if (c.right > 0) {
        Trigger(QString::fromLatin1(c.action));
        EXPECT_EQ(prompts().lastMessage(), kNotAuthorised);
        EXPECT_FALSE(IsOpen(screen));
    }

    // The login changes while the window stays open, and the new rights apply to the next trigger.
    LogInAs(RightsWith(c.right, true));
    // Cleared so only prompts from the granted trigger are checked.
    prompts().clear();
    Trigger(QString::fromLatin1(c.action));
    EXPECT_FALSE(prompts().messages().contains(kNotAuthorised));
    EXPECT_TRUE(IsOpen(screen)) << c.screen;
}

// Each case names an action, the screen it opens and the right it needs. Some screens are reached
// from two actions, such as frm_apps from mnu_appointments and from Appointments. Test names come
// from the action names, so each must be unique.
INSTANTIATE_TEST_SUITE_P(
    MenuItems, MainWindowGate,
    ::testing::Values(GateCase{"mnu_setup", "setup", 1},
                      GateCase{"mnu_treatments", "frm_treatments", 1},
                      GateCase{"mnu_employees", "frm_employees", 1},
                      GateCase{"mnu_insurances", "frm_insurance", 1},
                      GateCase{"Ip", "frm_Insprice", 1},
                      GateCase{"mnu_exp_cats", "frm_expense_category", 1},
                      GateCase{"mnu_Diseases", "frm_Diseases", 1},
                      GateCase{"mnu_Departments", "frm_Departments", 1},
                      GateCase{"setpass", "frmrights", 1},
                      GateCase{"mnu_about", "frmAbout", 1},
                      GateCase{"mnu_patient", "frm_patient_registration", 2},
                      GateCase{"mnu_patient_medical_records", "frm_rx", 2},
                      GateCase{"PPhoto", "frm_photoentry", 2},
                      GateCase{"mnu_appointments", "frm_apps", 3},
                      GateCase{"mnu_invoices", "frm_invoice", 4},
                      GateCase{"mnu_expense", "frm_expenses", 6},
                      GateCase{"mnu_profitloss", "frm_profit_loss", 7},
                      GateCase{"mnu_Reminder", "frm_Alerts", 8},
                      GateCase{"mnu_backup", "frm_backup", 0},
                      GateCase{"mnu_restore", "frm_restore", 0},
                      GateCase{"IFE", "EX_Tans", 2},
                      GateCase{"Patients", "frm_patient_registration", 2},
                      GateCase{"Appointments", "frm_apps", 3},
                      GateCase{"Invoices", "frm_invoice", 4},
                      GateCase{"Expenses", "frm_expenses", 6}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.action); });

// Access rights normally need right 1. Once the rights table is emptied, even a user with no
// rights opens frmrights with no message.
TEST_F(MainWindowTest, AccessRightsOpenForAnyoneWhileThereAreNoUsers)
{
    SetUpClinic();
    LogInAs(QStringLiteral("0000000000"));
    OpenMainWindow();
    Trigger(QStringLiteral("setpass"));
    EXPECT_EQ(prompts().lastMessage(), kNotAuthorised);

    DbConnection::exec(QStringLiteral("delete from rights"));
    prompts().clear();
    Trigger(QStringLiteral("setpass"));
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frmrights")});
}

// frm_profit_loss always opens a screen. The label and title are checked only while it is not
// built.
TEST_F(MainWindowTest, ScreenNotBuiltYetOpensAPlaceholderThatSaysSo)
{
    SetUpClinic();
    OpenMainWindow();
    Trigger(QStringLiteral("mnu_profitloss"));
    QWidget* screen = OpenScreen(QStringLiteral("frm_profit_loss"));
    ASSERT_NE(screen, nullptr);
    if (IsScreenBuilt(QStringLiteral("frm_profit_loss")))
        GTEST_SKIP() << "the profit and loss screen is built";
    EXPECT_EQ(test::Child<QLabel>(screen, "lbl_not_available")->text(),
              QStringLiteral("This module is not available yet."));
    // The title is still the module's own, so the placeholder reads like the real screen.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Profit & Loss"));
}

// Only one module screen stays open: opening invoices closes patient registration.
TEST_F(MainWindowTest, OpeningAModuleScreenClosesTheOther)
{
    SetUpClinic();
    OpenMainWindow();
    Trigger(QStringLiteral("mnu_patient"));
    Trigger(QStringLiteral("mnu_invoices"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_invoice")});
}

// ---- Refresh ------------------------------------------------------------------------------

TEST_F(MainWindowTest, RefreshReopensTheLastScreenOfTheMenuBar)
{
    SetUpClinic();
    OpenMainWindow();
    Trigger(QStringLiteral("mnu_patient"));
    // Screens without a key of their own leave the key as it was.
    TriggerPopup(QStringLiteral("Dieases"));
    // The key left by mnu_patient is used, so patient registration comes back.
    Trigger(QStringLiteral("mnu_refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_patient_registration")});
}

// Rights lack appointments (right 3). Refresh just after login then opens nothing and shows no
// refusal, and once the right is the only one held, it opens frm_apps.
TEST_F(MainWindowTest, RefreshRightAfterLoginNeedsTheAppointmentsRight)
{
    SetUpClinic();
    LogInAs(QStringLiteral("1101111111"));
    OpenMainWindow();
    Trigger(QStringLiteral("mnu_refresh"));
    EXPECT_TRUE(OpenScreens().isEmpty());
    EXPECT_TRUE(prompts().messages().isEmpty());

    LogInAs(QStringLiteral("0010000000"));
    Trigger(QStringLiteral("mnu_refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
}

// Popup Refresh keeps its own key apart from the menu bar's Refresh. Each Refresh reopens the last
// screen chosen from its own menu.
TEST_F(MainWindowTest, PopupRefreshFollowsItsOwnKey)
{
    SetUpClinic();
    LogInAs(QStringLiteral("1111111011"));
    OpenMainWindow();
    TriggerPopup(QStringLiteral("Refresh"));
    // These rights hold everything but the reminder, so frm_apps is already open at start. Popup
    // Refresh has nothing to reopen yet.
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")}) << "nothing opened from the popup yet";

    TriggerPopup(QStringLiteral("Treatment"));
    Trigger(QStringLiteral("mnu_invoices"));
    TriggerPopup(QStringLiteral("Refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_treatments")});
    Trigger(QStringLiteral("mnu_refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_invoice")});
}

// "0100000000" grants only right 2 (patient screens). The refused Invoices item leaves the key at
// the patient file.
TEST_F(MainWindowTest, RefusedPopupItemKeepsTheKey)
{
    SetUpClinic();
    LogInAs(QStringLiteral("0100000000"));
    OpenMainWindow();
    TriggerPopup(QStringLiteral("Patient File"));
    TriggerPopup(QStringLiteral("Invoices"));
    EXPECT_EQ(prompts().lastMessage(), kNotAuthorised);
    TriggerPopup(QStringLiteral("Refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_patient_registration")});
}

// Before LogInAs, the login lets Access Right open. After logging in with no rights, popup Refresh
// does not bring frmrights back, and frm_backup, which needs no right, stays open.
TEST_F(MainWindowTest, PopupRefreshOpensOnlyWhatTheUserMayOpen)
{
    SetUpClinic();
    OpenMainWindow();
    TriggerPopup(QStringLiteral("Access Right"));
    ASSERT_EQ(OpenScreens(), QStringList{QStringLiteral("frmrights")});

    LogInAs(QStringLiteral("0000000000"));
    Trigger(QStringLiteral("mnu_backup"));
    TriggerPopup(QStringLiteral("Refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_backup")});
}

TEST_F(MainWindowTest, PopupRefreshKeyIsClearedAtLogIn)
{
    SetUpClinic();
    OpenMainWindow();
    TriggerPopup(QStringLiteral("Access Right"));
    // Yes to the log off question.
    prompts().answerQuestion(true);
    Trigger(QStringLiteral("mnu_log_out"));

    // After the second login, the key set by Access Right is gone, so popup Refresh leaves only
    // frm_apps.
    OpenMainWindow();  // the next user logs in
    ASSERT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
    TriggerPopup(QStringLiteral("Refresh"));
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
}

// ---- Log Off and Exit ---------------------------------------------------------------------

TEST_F(MainWindowTest, LogOffClosesEverythingWithoutTheExitQuestion)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    Trigger(QStringLiteral("mnu_Reminder"));
    ASSERT_NE(ModalWindow(QStringLiteral("frm_Alerts")), nullptr);

    // Exactly one question is expected, the log off one. The exit question must not follow it.
    prompts().answerQuestion(true);
    Trigger(QStringLiteral("mnu_log_out"));

    ASSERT_EQ(prompts().shown().size(), 1);
    EXPECT_EQ(prompts().shown().first().text, QStringLiteral("Do You Want To Logoff"));
    EXPECT_EQ(prompts().shown().first().title, QStringLiteral("Tovra Software"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(OpenScreens().isEmpty());
    EXPECT_EQ(ModalWindow(QStringLiteral("frm_Alerts")), nullptr);
    // Log off is not an exit, so ExitInProgress stays false.
    EXPECT_FALSE(ExitInProgress);
    // The login window is looked for only when that screen is built.
    if (IsScreenBuilt(QStringLiteral("frmlogin"))) {
        EXPECT_NE(ModalWindow(QStringLiteral("frmlogin")), nullptr);
    }
}

TEST_F(MainWindowTest, LogOffAnsweredNoChangesNothing)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    // No to the log off question.
    prompts().answerQuestion(false);
    TriggerPopup(QStringLiteral("Log Off"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
}

TEST_F(MainWindowTest, ExitAnsweredNoLeavesEverythingOpen)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    // No to the exit question.
    prompts().answerQuestion(false);
    Trigger(QStringLiteral("mnu_exit"));

    EXPECT_EQ(prompts().shown().last().text, kExitQuestion);
    EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Tovra Software"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_apps")});
    EXPECT_FALSE(ExitInProgress);

    // A backup chosen later from the menu waits for its button, and does not end the program.
    Trigger(QStringLiteral("mnu_backup"));
    // Lets queued events run, so any automatic backup or quit would have happened before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform().quitCodes.isEmpty());
    EXPECT_FALSE(QFile::exists(DefaultBackupPath()));
}

TEST_F(MainWindowTest, ExitAnsweredYesBacksUpAndThenEnds)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    ASSERT_FALSE(QFile::exists(DefaultBackupPath()));
    prompts().answerQuestion(true);
    // close() returning false means the close is refused. The window stays up while the exit
    // backup screen opens.
    EXPECT_FALSE(window->close());

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ExitInProgress);
    EXPECT_EQ(OpenScreens(), QStringList{QStringLiteral("frm_backup")});
    // Nothing has quit yet. The backup and quit wait for the event loop to turn.
    EXPECT_TRUE(platform().quitCodes.isEmpty());

    // One turn of the loop runs the backup, reports success and then quits with code 0.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(DefaultBackupPath()));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Backup Successfully"));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
}

TEST_F(MainWindowTest, AFailedExitBackupLeavesTheProgramRunningUntilTheNextExit)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    // A directory at the backup file's path makes writing the default backup fail.
    ASSERT_TRUE(QDir().mkpath(DefaultBackupPath()));  // the default backup cannot be written
    prompts().answerQuestion(true);   // exit
    prompts().answerQuestion(false);  // another file?
    prompts().answerQuestion(false);  // exit without a backup?
    // The three queued answers are used in order: yes to exit, no to another file, and no to
    // exiting without a backup.
    window->close();
    QCoreApplication::processEvents();
    // After both refusals the exit is dropped: the flag is cleared and nothing quits.
    EXPECT_FALSE(ExitInProgress);
    EXPECT_TRUE(platform().quitCodes.isEmpty());

    // A backup from the menu waits for its button.
    ASSERT_TRUE(QDir(DefaultBackupPath()).removeRecursively());
    prompts().clear();
    Trigger(QStringLiteral("mnu_backup"));
    QCoreApplication::processEvents();
    // No prompts are shown because no backup runs until its button is pressed.
    EXPECT_TRUE(prompts().shown().isEmpty());
    EXPECT_TRUE(platform().quitCodes.isEmpty());

    // The next exit backs up and ends.
    prompts().answerQuestion(true);
    window->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(DefaultBackupPath()));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
}

// The popup's Exit asks the same question as the menu's but quits at once. It opens no backup
// screen and writes no file.
TEST_F(MainWindowTest, PopupExitEndsAtOnceWithoutTheBackup)
{
    SetUpClinic();
    OpenMainWindow();
    prompts().answerQuestion(true);
    TriggerPopup(QStringLiteral("Exit"));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts().shown().last().text, kExitQuestion);
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
    EXPECT_FALSE(OpenScreens().contains(QStringLiteral("frm_backup")));
    EXPECT_FALSE(QFile::exists(DefaultBackupPath()));
}

// ---- shortcuts ------------------------------------------------------------------------------

struct ShortcutCase {
    const char* key;
    const char* screen;
};

// Lets gtest print a failing case by its key.
void PrintTo(const ShortcutCase& c, std::ostream* out)
{
    *out << c.key;
}

/// Claims every key for its text box, as text boxes do on desktops whose key bindings give
/// them Ctrl+E, Ctrl+D, Ctrl+K ... for editing.
class GreedyTextBox : public QObject {
public:
    using QObject::QObject;

protected:
    // Accepting ShortcutOverride claims the key for the box. Returning false still delivers the
    // event, so the box sees it. The tests expect each main window shortcut to work in spite of
    // this.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

// Fixture for keys pressed while a text box in an open screen has the focus.
class MainWindowShortcut : public MainWindowTest, public ::testing::WithParamInterface<ShortcutCase> {
protected:
    /// The main window, active, with a screen open whose text box has the focus and claims
    /// every key.
    QLineEdit* FocusATextBox(const QString& screen = QStringLiteral("frm_patient_registration"),
                             const QString& box = QStringLiteral("txt_FirstName"))
    {
        SetUpClinic();
        QWidget* window = OpenMainWindow();
        // The window is made active first. EXPECT reports a failure to activate but lets the test
        // go on.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Any screen other than frm_treatments opens through mnu_patient, so only these two
        // screens can be passed.
        Trigger(screen == QLatin1String("frm_treatments") ? QStringLiteral("mnu_treatments")
                                                         : QStringLiteral("mnu_patient"));
        auto* edit = test::Child<QLineEdit>(OpenScreen(screen), box);
        // The filter is parented to the box and is deleted with it.
        edit->installEventFilter(new GreedyTextBox(edit));
        edit->setFocus();
        return edit;
    }
};

TEST_P(MainWindowShortcut, OpensItsScreenFromATextBox)
{
    const ShortcutCase c = GetParam();
    const QString screen = QString::fromLatin1(c.screen);
    // F3 opens patient registration, so its case starts from the treatments screen. Every other
    // case starts from patient registration.
    QLineEdit* box = screen == QLatin1String("frm_patient_registration")
                         ? FocusATextBox(QStringLiteral("frm_treatments"), QStringLiteral("txt_treat_name"))
                         : FocusATextBox();
    QTest::keySequence(box, QKeySequence(QString::fromLatin1(c.key)));
    EXPECT_TRUE(IsOpen(screen)) << OpenScreens().join(u' ').toStdString();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
}

// One case for each menu shortcut and the screen it must open. frm_Alerts is checked as a modal
// window by IsOpen.
INSTANTIATE_TEST_SUITE_P(
    MenuShortcuts, MainWindowShortcut,
    ::testing::Values(ShortcutCase{"Ctrl+E", "setup"}, ShortcutCase{"Ctrl+T", "frm_treatments"},
                      ShortcutCase{"Ctrl+D", "frm_employees"}, ShortcutCase{"Ctrl+F", "frm_insurance"},
                      ShortcutCase{"Ctrl+I", "frm_Insprice"}, ShortcutCase{"Ctrl+O", "frm_expense_category"},
                      ShortcutCase{"Ctrl+L", "frm_Diseases"}, ShortcutCase{"Ctrl+S", "frm_Departments"},
                      ShortcutCase{"Ctrl+W", "frmrights"}, ShortcutCase{"F3", "frm_patient_registration"},
                      ShortcutCase{"F4", "frm_rx"}, ShortcutCase{"F7", "frm_photoentry"},
                      ShortcutCase{"F6", "frm_apps"}, ShortcutCase{"F8", "frm_invoice"},
                      ShortcutCase{"F9", "frm_expenses"}, ShortcutCase{"F2", "frm_profit_loss"},
                      ShortcutCase{"Ctrl+G", "frm_Alerts"}, ShortcutCase{"Ctrl+B", "frm_backup"},
                      ShortcutCase{"Ctrl+R", "frm_restore"}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) {
        // Test names drop the '+', so "Ctrl+E" becomes "CtrlE".
        return QString::fromLatin1(info.param.key).remove(u'+').toStdString();
    });

TEST_F(MainWindowShortcut, CtrlASelectsAllInATextBoxAndOpensAboutElsewhere)
{
    QLineEdit* box = FocusATextBox();
    box->setText(QStringLiteral("Mary"));
    // Deselected so any selection afterward comes from the key.
    box->deselect();
    QTest::keySequence(box, QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(box->selectedText(), QStringLiteral("Mary"));
    // In a text box, Ctrl+A selects all and does not open About.
    EXPECT_FALSE(IsOpen(QStringLiteral("frmAbout")));

    // On the patient grid, which is not a text box, Ctrl+A opens About.
    auto* list = test::Child<QWidget>(OpenScreen(QStringLiteral("frm_patient_registration")), "grd_Patient");
    list->setFocus();
    QTest::keySequence(list, QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_TRUE(IsOpen(QStringLiteral("frmAbout")));
}

TEST_F(MainWindowShortcut, HelpRefreshAndExitWorkFromATextBox)
{
    QLineEdit* box = FocusATextBox();
    QTest::keySequence(box, QKeySequence(QStringLiteral("F1")));
    // F1 opens one URL, the help guide.
    EXPECT_EQ(platform().openedUrls.size(), 1);
    QTest::keySequence(box, QKeySequence(QStringLiteral("F5")));
    // The box is looked up again after F5, since Refresh reopens the patient screen.
    box = test::Child<QLineEdit>(OpenScreen(QStringLiteral("frm_patient_registration")), "txt_FirstName");
    box->setFocus();
    prompts().answerQuestion(false);
    QTest::keySequence(box, QKeySequence(QStringLiteral("Ctrl+Q")));
    // Ctrl+Q asks the exit question, answered no here.
    EXPECT_EQ(prompts().shown().last().text, kExitQuestion);
}

// ---- right-click menu, desktop programs, help ---------------------------------------------

TEST_F(MainWindowTest, RightPressOnBackgroundOrScreenOpensThePopup)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    // A right press on the empty MDI background pops up the mnu_popup menu once.
    QTest::mousePress(test::Child<QMdiArea>(window, "mdi_area")->viewport(), Qt::RightButton);
    ASSERT_EQ(platform().poppedMenus.size(), 1);
    EXPECT_EQ(platform().poppedMenus.first()->objectName(), QStringLiteral("mnu_popup"));

    Trigger(QStringLiteral("mnu_backup"));
    QWidget* screen = OpenScreen(QStringLiteral("frm_backup"));
    QTest::mousePress(test::Child<QWidget>(screen, "Txt_Path"), Qt::RightButton);
    QTest::mousePress(screen, Qt::LeftButton);
    // The right press on Txt_Path adds one more popup, and the left press adds none, so the total
    // is 2.
    EXPECT_EQ(platform().poppedMenus.size(), 2);
}

TEST_F(MainWindowTest, CalculatorAndNotepadStartADesktopProgram)
{
    SetUpClinic();
    OpenMainWindow();
    // Starts are still tried and recorded, but none succeeds.
    platform().canStartPrograms = false;
    Trigger(QStringLiteral("mnu_calc"));
    TriggerPopup(QStringLiteral("Notepad"));
    ASSERT_EQ(platform().startedPrograms.size(), 2);
    // The calculator and Notepad items start gnome-calculator and gedit, in the order triggered.
    EXPECT_TRUE(platform().startedPrograms.at(0).contains(QStringLiteral("gnome-calculator")));
    EXPECT_TRUE(platform().startedPrograms.at(1).contains(QStringLiteral("gedit")));
    EXPECT_TRUE(prompts().messages().isEmpty()) << "nothing is shown when none can start";
}

TEST_F(MainWindowTest, HelpOpensTheShippedGuideInServerModeToo)
{
    SetUpClinic();
    OpenMainWindow();
    // A database folder on a share does not move the guide: it is still opened from under home(),
    // and its contents are read to prove it.
    DatabaseFolder = QDir(home()).filePath(QStringLiteral("server/share"));
    Trigger(QStringLiteral("mnu_help"));

    ASSERT_EQ(platform().openedUrls.size(), 1);
    const QString guide = platform().openedUrls.first().toLocalFile();
    EXPECT_TRUE(guide.startsWith(home()));
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Tovra user guide"));
}

// ---- menu captions ------------------------------------------------------------------------

TEST_F(MainWindowTest, SideBarsAreHiddenAndImagePrefixesBecomeIcons)
{
    SetUpClinic();
    QWidget* window = OpenMainWindow();
    QAction* backup = test::Child<QAction>(window, "mnu_backup");
    EXPECT_EQ(backup->text(), QStringLiteral("Backup Database"));
    EXPECT_FALSE(backup->icon().isNull());
    // The raw caption is kept in the "markup" property. The shown text drops the {IMG:9} prefix,
    // and the number becomes the icon.
    EXPECT_EQ(backup->property("markup").toString(), QStringLiteral("{IMG:9}Backup Database"));
    EXPECT_EQ(test::Child<QAction>(window, "mnu_about")->text(), QStringLiteral("About"));

    int sideBars = 0;
    // Looks one level down, at the items of each menu-bar menu. Each menu-bar action is expected
    // to have a menu.
    for (QAction* menu : window->findChild<QMenuBar*>()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (IsSideBar(item->property("markup").toString())) {
                ++sideBars;
                EXPECT_FALSE(item->isVisible());
            }
        }
    }
    // Six side-bar items are expected across the menu bar, each hidden.
    EXPECT_EQ(sideBars, 6);
}

TEST(MenuMarkup, ImagePrefix)
{
    // The image prefix is stripped, its tag is read case-insensitively ("{img:19}" gives 19), "&&"
    // is left as it is, and no prefix gives image 0, whose image is null.
    EXPECT_EQ(ShownCaption(QStringLiteral("{IMG:13}Restore Database")), QStringLiteral("Restore Database"));
    EXPECT_EQ(ImageNumber(QStringLiteral("{img:19}About")), 19);
    EXPECT_EQ(ShownCaption(QStringLiteral("Doctors && Staff")), QStringLiteral("Doctors && Staff"));
    EXPECT_EQ(ImageNumber(QStringLiteral("Refresh")), 0);
    EXPECT_TRUE(SmallImage(0).isNull());
}

TEST(MenuTables, EveryScreenItemNamesAModule)
{
    // A std::function, captured by reference so the lambda can recurse into children before
    // checking the entry. OpenScreen entries with an empty screen are skipped.
    const std::function<void(const QList<MenuEntry>&)> check = [&](const QList<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            check(entry.children);
            if (entry.command == MenuCommand::OpenScreen && !entry.screen.isEmpty()) {
                EXPECT_NE(FindModule(entry.screen), nullptr) << entry.screen.toStdString();
            }
        }
    };
    // The menu bar, popup and tool bar tables are checked alike.
    check(MenuBarEntries());
    check(PopupMenuEntries());
    check(ToolBarEntries());
}

}  // namespace
}  // namespace tovra
