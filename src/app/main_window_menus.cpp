/*
 * Defines the main window's menu bar, right-click menu and tool bar as static MenuEntry trees and
 * turns them into QActions. Small builders fill MenuEntry's fields for the entry kinds: screen
 * items, command items, hidden side-bar entries, sub-menus and separators. Captions may carry
 * markup: a leading "{IMG:n}" is stripped from the shown text and picks icon n, and a "{SIDEBAR:"
 * caption makes a hidden entry. AddMenuEntries walks a tree recursively and connects each runnable
 * item to the caller's callback.
 */
#include "app/main_window_menus.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>

namespace tovra {
namespace {

using enum MenuCommand;

MenuEntry Item(const QString& objectName, const QString& caption, const QKeySequence& shortcut,
               MenuCommand command, const QString& screen = QString())
{
    // The brace order must follow MenuEntry's fields: caption, command, screen, shortcut,
    // objectName, children.
    return {caption, command, screen, shortcut, objectName, {}};
}

MenuEntry Screen(const QString& objectName, const QString& caption, const QKeySequence& shortcut,
                 const QString& screen)
{
    return Item(objectName, caption, shortcut, OpenScreen, screen);
}

MenuEntry SideBar(const QString& caption, int fontSize)
{
    // The caption and font size are placed in the markup, so SideBar("MASTERS", 12) yields a
    // caption starting "{SIDEBAR:TEXT|CAPTION:MASTERS|" that contains "Fsize:12".
    return {QStringLiteral("{SIDEBAR:TEXT|CAPTION:%1|Font:Arial|BOLD|Fsize:%2|Fcolor:16777215|"
                           "Bcolor:255|Gradient}")
                .arg(caption)
                .arg(fontSize),
            OpenScreen, {}, {}, {}, {}};
}

// Its empty caption makes AddMenuEntries add a separator.
MenuEntry Separator()
{
    return {};
}

MenuEntry Menu(const QString& caption, QList<MenuEntry> children)
{
    // The command stays OpenScreen, but an entry with children becomes a sub-menu and is never
    // run.
    return {caption, OpenScreen, {}, {}, {}, std::move(children)};
}

MenuEntry PopupScreen(const QString& caption, const QString& screen)
{
    // Right-click items carry no object name and no shortcut.
    return {caption, OpenScreen, screen, {}, {}, {}};
}

MenuEntry PopupItem(const QString& caption, MenuCommand command)
{
    return {caption, command, {}, {}, {}, {}};
}

const QRegularExpression& ImagePrefix()
{
    // Matches only at the start of a caption, and the number may be empty or negative, so "{IMG:}"
    // and "{IMG:-3}" are matched and removed too.
    static const QRegularExpression prefix(QStringLiteral("^\\{IMG:(-?\\d*)\\}"),
                                           QRegularExpression::CaseInsensitiveOption);
    return prefix;
}

QString Shown(const QString& caption, Ampersands ampersands)
{
    const QString text = ShownCaption(caption);
    // Literal mode doubles each "&" so Qt shows it: "Doctor & Staff" becomes "Doctor && Staff".
    // Mnemonic mode leaves the menu bar's "&&" for Qt to show as one "&".
    return ampersands == Ampersands::Literal ? QString(text).replace(u'&', QStringLiteral("&&")) : text;
}

}  // namespace

const QList<MenuEntry>& MenuBarEntries()
{
    // Built once on first use and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<MenuEntry> entries = {
        Menu("System Task", {SideBar("SYSTEM TASK", 10),
                             Item("mnu_log_out", "Log Off", {}, LogOff),
                             Item("mnu_exit", "Exit", QKeySequence("Ctrl+Q"), Exit)}),
        Menu("Masters",
             {SideBar("MASTERS", 12),
              Screen("mnu_setup", "Clinic Data", QKeySequence("Ctrl+E"), "setup"),
              Screen("mnu_treatments", "Treatments", QKeySequence("Ctrl+T"), "frm_treatments"),
              Screen("mnu_employees", "Doctors && Staff", QKeySequence("Ctrl+D"), "frm_employees"),
              Screen("mnu_insurances", "Insurances", QKeySequence("Ctrl+F"), "frm_insurance"),
              Screen("Ip", "Insurance Prices", QKeySequence("Ctrl+I"), "frm_Insprice"),
              Screen("mnu_exp_cats", "Expense Category", QKeySequence("Ctrl+O"), "frm_expense_category"),
              Screen("mnu_Diseases", "Diseases", QKeySequence("Ctrl+L"), "frm_Diseases"),
              Screen("mnu_Departments", "Specialities", QKeySequence("Ctrl+S"), "frm_Departments"),
              Screen("setpass", "Access Rights", QKeySequence("Ctrl+W"), "frmrights")}),
        Menu("Patients",
             {SideBar("PATIENTS", 10),
              Screen("mnu_patient", "Patient File", QKeySequence("F3"), "frm_patient_registration"),
              Screen("mnu_patient_medical_records", "Patient Medical Records", QKeySequence("F4"), "frm_rx"),
              Screen("PPhoto", "Patient Photo Records", QKeySequence("F7"), "frm_photoentry")}),
        Menu("Appointments",
             {Screen("mnu_appointments", "Daily Appointments", QKeySequence("F6"), "frm_apps")}),
        Menu("Invoices", {Screen("mnu_invoices", "Invoices", QKeySequence("F8"), "frm_invoice")}),
        Menu("Expenses", {Screen("mnu_expense", "Expenses", QKeySequence("F9"), "frm_expenses")}),
        Menu("Profit && Loss",
             {SideBar("REPORTS", 12),
              Screen("mnu_profitloss", "Profit && Loss", QKeySequence("F2"), "frm_profit_loss")}),
        Menu("Tools",
             {SideBar("Tools", 10), Separator(),
              Screen("mnu_Reminder", "Reminder", QKeySequence("Ctrl+G"), "frm_Alerts"),
              Screen("mnu_backup", "{IMG:9}Backup Database", QKeySequence("Ctrl+B"), "frm_backup"),
              Screen("mnu_restore", "{IMG:13}Restore Database", QKeySequence("Ctrl+R"), "frm_restore"),
              Screen("IFE", "Import Patients File", {}, "EX_Tans"),
              Item("mnu_refresh", "Refresh", QKeySequence("F5"), Refresh),
              Item("mnu_calc", "{IMG:10}Calculator", {}, Calculator),
              Item("mnu_notepad", "{IMG:8}Notepad", {}, Notepad)}),
        Menu("Help", {SideBar("Help", 10), Item("mnu_help", "Help", QKeySequence("F1"), Help),
                      Screen("mnu_about", "{IMG:19}About", QKeySequence("Ctrl+A"), "frmAbout")}),
    };
    return entries;
}

const QList<MenuEntry>& PopupMenuEntries()
{
    // These captions use a single "&" because the right-click menu is added in Literal mode; with
    // no shortcuts here, the keys belong to the menu bar.
    static const QList<MenuEntry> entries = {
        Menu("System Task", {PopupItem("Log Off", LogOff)}),
        Separator(),
        Menu("Masters", {PopupScreen("Clinic Data", "setup"),
                         PopupScreen("Treatment", "frm_treatments"),
                         PopupScreen("Doctor & Staff", "frm_employees"),
                         PopupScreen("Insurances", "frm_insurance"),
                         PopupScreen("Insurances Price", "frm_Insprice"),
                         PopupScreen("Expense Category", "frm_expense_category"),
                         PopupScreen("Dieases", "frm_Diseases"),
                         PopupScreen("Specialities", "frm_Departments"),
                         PopupScreen("Access Right", "frmrights")}),
        Menu("Patients", {PopupScreen("Patient File", "frm_patient_registration"),
                          PopupScreen("Patient Medical Record", "frm_rx"),
                          PopupScreen("Patient Photo Record", "frm_photoentry")}),
        Menu("Appointments", {PopupScreen("Daily Appointments", "frm_apps")}),
        Menu("Invoices", {PopupScreen("Invoices", "frm_invoice")}),
        Menu("Expenses", {PopupScreen("Expenses", "frm_expenses")}),
        PopupScreen("Profit & Loss", "frm_profit_loss"),
        Separator(),
        Menu("Tools", {PopupScreen("Reminder", "frm_Alerts"),
                       PopupScreen("Backup Database", "frm_backup"),
                       PopupScreen("Restore Database", "frm_restore"), Separator(),
                       PopupItem("Calculater", Calculator), PopupItem("Notepad", Notepad)}),
        Separator(),
        PopupItem("Refresh", Refresh),
        PopupItem("Exit", ExitAtOnce),
    };
    return entries;
}

const QList<MenuEntry>& ToolBarEntries()
{
    // Each object name equals its caption, and buildMenus names each button's icon after the
    // lower-case caption.
    static const QList<MenuEntry> entries = {
        Screen("Patients", "Patients", {}, "frm_patient_registration"),
        Screen("Appointments", "Appointments", {}, "frm_apps"),
        Screen("Invoices", "Invoices", {}, "frm_invoice"),
        Screen("Expenses", "Expenses", {}, "frm_expenses"),
    };
    return entries;
}

void AddMenuEntries(QWidget* menu, const QList<MenuEntry>& entries, Ampersands ampersands,
                    const std::function<void(const MenuEntry&)>& run)
{
    for (const MenuEntry& entry : entries) {
        QAction* action = nullptr;
        // An entry with children becomes a sub-menu whose own action gets the object name and
        // markup set below; its children are added recursively with the same mode and callback.
        if (!entry.children.isEmpty()) {
            auto* subMenu = new QMenu(Shown(entry.caption, ampersands), menu);
            AddMenuEntries(subMenu, entry.children, ampersands, run);
            action = subMenu->menuAction();
        } else {
            action = new QAction(Shown(entry.caption, ampersands), menu);
            // An empty caption makes a separator and a side-bar entry stays hidden; only visible
            // items that are not separators are connected, so neither kind can run a command.
            action->setSeparator(entry.caption.isEmpty());
            action->setVisible(!IsSideBar(entry.caption));
            // A caption without "{IMG:n}" gives number 0, which SmallImage maps to a null icon.
            action->setIcon(SmallImage(ImageNumber(entry.caption)));
            action->setShortcut(entry.shortcut);
            if (!action->isSeparator() && action->isVisible())
                QObject::connect(action, &QAction::triggered, menu, [run, entry] { run(entry); });
        }
        action->setObjectName(entry.objectName);
        action->setProperty("markup", entry.caption);
        menu->addAction(action);
    }
}

QString ShownCaption(const QString& markup)
{
    // Removes only a leading prefix: "{IMG:9}Backup Database" becomes "Backup Database".
    return QString(markup).remove(ImagePrefix());
}

int ImageNumber(const QString& markup)
{
    const QRegularExpressionMatch match = ImagePrefix().match(markup);
    // "{IMG:9}Backup" gives 9; "{IMG:}" matches with an empty capture, which toInt turns into 0.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool IsSideBar(const QString& markup)
{
    // Case is ignored, so "{sidebar:" also counts.
    return markup.startsWith(QStringLiteral("{SIDEBAR:"), Qt::CaseInsensitive);
}

QIcon SmallImage(int number)
{
    // Only five numbers have icons; any other number, 0 included, gets a null QIcon.
    static const QHash<int, QString> names = {
        {8, "notepad"}, {9, "backup"}, {10, "calculator"}, {13, "restore"}, {19, "about"},
    };
    const auto name = names.constFind(number);
    return name == names.constEnd() ? QIcon() : NamedIcon(*name);
}

QList<QIcon> SmallImages()
{
    // Images 1 to 35 go at indexes 0 to 34; all but five of them are null icons.
    constexpr int kSmallImageCount = 35;
    QList<QIcon> images;
    for (int number = 1; number <= kSmallImageCount; ++number)
        images.append(SmallImage(number));
    return images;
}

QIcon NamedIcon(const QString& name)
{
    // The name "backup" becomes ":/icons/backup.png".
    return QIcon(QStringLiteral(":/icons/%1.png").arg(name));
}

}  // namespace tovra
