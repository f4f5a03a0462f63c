/*
 * Builds the main window, which hosts one module screen at a time in its wallpaper area and opens
 * screens from the menu bar, tool bar and right-click menu, all through run. openModule passes the
 * rights gate MayOpen and stores the screen's Refresh key in fileName_ or PopupScreenKey, which
 * refresh later reopens. Closing goes one of two ways: after logOff sets LoggingOff, the other
 * windows close and the login screen opens; otherwise, after a question, ExitInProgress is set and
 * the backup screen opens instead of the window closing.
 */
#include "app/main_window.h"

#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/main_window_desktop.h"
#include "app/main_window_menus.h"
#include "app/main_window_modules.h"
#include "app/main_window_shortcuts.h"
#include "app/main_window_wallpaper.h"
#include "app/module_window.h"
#include "app/placeholder_screen.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "ui/menus/menu_decoration.h"
#include "ui/platform.h"
#include "ui/popup_menu.h"
#include "ui/prompts.h"
#include "ui/screen_fit.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <stdexcept>

namespace tovra {
namespace {

const QString kQuestionTitle = QStringLiteral("Tovra Software");
const QString kExitQuestion = QStringLiteral("Do you want to continue Exit ");
const QString kFirstScreenKey = QStringLiteral("apps");

// An unknown screen name is a programming error, so it throws logic_error; every caller runs
// inside Guarded.
const Module& RequireModule(const QString& screen)
{
    const Module* module = FindModule(screen);
    if (!module)
        throw std::logic_error("No module screen named " + screen.toStdString());
    return *module;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), area_(new WallpaperArea(this)), popup_(new QMenu(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowIcon(NamedIcon(QStringLiteral("tovra")));
    setCentralWidget(area_);
    buildMenus();
    // The window of an earlier login may outlive its session for a moment.
    SetModuleOpener([window = QPointer<MainWindow>(this)](const QString& screen) {
        if (window)
            window->openModule(screen, window->fileName_);
    });
    load();
    setWindowTitle(QStringLiteral("Tovra"));
    CoverScreen(this);
    setWindowState(Qt::WindowMaximized);
}

void MainWindow::buildMenus()
{
    AddMenuEntries(menuBar(), MenuBarEntries(), Ampersands::Mnemonic,
                   [this](const MenuEntry& entry) { run(entry, fileName_); });
    DecorateMenus(menuBar(), SmallImages());

    auto* toolBar = addToolBar(QStringLiteral("Tools"));
    toolBar->setObjectName(QStringLiteral("Toolbar1"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const MenuEntry& entry : ToolBarEntries()) {
        // Separators go only between buttons: the four entries give Patients, separator,
        // Appointments, separator, Invoices, separator, Expenses.
        if (!toolBar->actions().isEmpty())
            toolBar->addSeparator();
        // The icon is named by the lower-case caption, so "Patients" loads ":/icons/patients.png".
        QAction* button = toolBar->addAction(NamedIcon(entry.caption.toLower()), entry.caption);
        button->setObjectName(entry.objectName);
        connect(button, &QAction::triggered, this, [this, entry] { run(entry, fileName_); });
    }

    // Right-click captions use Literal mode, so the single "&" in "Profit & Loss" shows as typed;
    // these items read and write PopupScreenKey instead of fileName_.
    AddMenuEntries(popup_, PopupMenuEntries(), Ampersands::Literal,
                   [this](const MenuEntry& entry) { run(entry, PopupScreenKey); });
    popup_->setObjectName(QStringLiteral("mnu_popup"));
    SetPopupMenu(popup_);
    InstallPopupMenu(area_->viewport());
    // Lets menu-bar shortcuts such as F5 win over a focused control that would take the same key.
    GiveMenuShortcutsPrecedence(this);
}

void MainWindow::load()
{
    LoggingOff = false;
    // The menu bar's Refresh key starts as the appointments board's key, so F5 right after login
    // reopens the board.
    fileName_ = kFirstScreenKey;
    PopupScreenKey.clear();  // a key left by the previous user must not reopen his screen
    // Each step reports its own failure: a broken wallpaper must not keep the clinic's
    // set-up from loading.
    Guarded([this] { area_->setWallpaper(QStringLiteral(":/images/Tovra.jpg")); });
    bool clinicSetUp = false;
    // The first screens depend on the clinic globals: if LoadClinicGlobals throws, no screen
    // opens; if it returns false, the set-up screen opens in place of the board.
    if (Guarded([&] { clinicSetUp = LoadClinicGlobals(); }))
        Guarded([&] { openFirstScreens(clinicSetUp); });
}

void MainWindow::openFirstScreens(bool clinicSetUp)
{
    if (!clinicSetUp)
        showModule(RequireModule(QStringLiteral("setup")));
    else if (HasRight(kRightAppointments))
        showModule(RequireModule(QStringLiteral("frm_apps")));
    // The reminder opens modally on top of whichever screen opened above, only when the clinic
    // asks for it and the user holds the right.
    if (Clinic.ShowReminderAtStart && HasRight(kRightReminder))
        showModule(RequireModule(QStringLiteral("frm_Alerts")));
}

void MainWindow::run(const MenuEntry& entry, QString& key)
{
    switch (entry.command) {
    case MenuCommand::OpenScreen:
        openModule(entry.screen, key);
        break;
    case MenuCommand::LogOff:
        logOff();
        break;
    case MenuCommand::Exit:
        close();
        break;
    case MenuCommand::ExitAtOnce:
        exitAtOnce();
        break;
    case MenuCommand::Refresh:
        refresh(key);
        break;
    case MenuCommand::Calculator:
        StartCalculator();
        break;
    case MenuCommand::Notepad:
        StartTextEditor();
        break;
    case MenuCommand::Help:
        Guarded(OpenUserGuide);
        break;
    }
}

void MainWindow::openModule(const QString& screen, QString& key)
{
    Guarded([&] {
        const Module& module = RequireModule(screen);
        // A refused module stores no key, so Refresh still reopens the previous screen.
        if (!MayOpen(module)) {
            prompts().information(QStringLiteral("You are not authorised to open this module"));
            return;
        }
        // Modules with an empty key, such as frm_backup, leave the last key as it was, so F5 keeps
        // reopening the last keyed screen.
        if (!module.key.isEmpty())
            key = module.key;
        showModule(module);
    });
}

void MainWindow::showModule(const Module& module)
{
    // A name with no registered screen gets a placeholder that shows the module's title and
    // carries the screen name as its object name.
    QWidget* screen = CreateScreen(module.screen);
    if (!screen) {
        screen = new PlaceholderScreen(module.title);
        screen->setObjectName(module.screen);
    }
    // A modal screen opens over the current child screen and leaves it open; a child screen
    // replaces whatever is open.
    if (module.presentation == ModulePresentation::Modal) {
        // Only the window-type bits are replaced with Qt::Dialog; the screen's other flags are
        // kept.
        screen->setParent(this, (screen->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        return;
    }
    // Closing the open sub-windows first keeps one module screen at a time.
    closeModuleScreens();
    InstallPopupMenu(screen);
    auto* window = new ModuleWindow(screen, area_);
    // Frees Ctrl+W, which the menu bar gives to Access Rights.
    CloseWithCtrlF4Only(window);
    window->show();
}

void MainWindow::closeModuleScreens()
{
    for (QMdiSubWindow* window : area_->subWindowList())
        window->close();
}

void MainWindow::refresh(const QString& key)
{
    const Module* module = FindModuleByKey(key);
    if (!module)
        return;
    // The menu item's gate, refusing silently: right after login F5 names the board, which
    // a user without its right never saw.
    Guarded([&] {
        if (MayOpen(*module))
            showModule(*module);
    });
}

void MainWindow::logOff()
{
    if (!prompts().question(QStringLiteral("Do You Want To Logoff"), kQuestionTitle))
        return;
    LoggingOff = true;
    close();
}

void MainWindow::exitAtOnce()
{
    if (prompts().question(kExitQuestion, kQuestionTitle))
        platform().quit(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (LoggingOff) {
        closeForLogOff();
        event->accept();
        return;
    }
    // The event is ignored even after a yes: the window stays open while the backup screen runs,
    // and ExitInProgress is set before that screen opens.
    event->ignore();
    if (!prompts().question(kExitQuestion, kQuestionTitle))
        return;
    ExitInProgress = true;
    Guarded([this] { showModule(RequireModule(QStringLiteral("frm_backup"))); });
}

void MainWindow::closeForLogOff()
{
    // Closes every other visible top-level window, such as modal screens, before the sub-windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    closeModuleScreens();
    // Cleared so that an Exit begun earlier does not carry over into the next login.
    ExitInProgress = false;
    // The login opens while this window is still shown, so the program does not take the
    // closing of its last window for its end.
    if (QWidget* login = CreateScreen(QStringLiteral("frmlogin"))) {
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
    }
}

TOVRA_REGISTER_SCREEN(MDIForm1, MainWindow)

}  // namespace tovra
