/*
 * Holds the static table of module screens, each with a title, a Refresh key, a required right and
 * a presentation, and looks modules up by screen name or by key. MayOpen is the rights gate. A
 * single process-wide opener function lets one screen open another through whatever opener was
 * last set.
 */
#include "app/main_window_modules.h"

#include "app/rights.h"
#include "data/db_connection.h"

#include <QList>

namespace tovra {
namespace {

const QList<Module>& Modules()
{
    using enum ModulePresentation;
    // The fields run screen, title, key, right, openWhileNoUsers, presentation, and omitted fields
    // keep their defaults. Right 0 (backup and restore) lets every user in.
    static const QList<Module> modules = {
        {"setup", "Clinic Data", "setup", kRightMasters},
        {"frm_treatments", "Treatments", "treats", kRightMasters},
        {"frm_employees", "Doctors & Staff", "employees", kRightMasters},
        {"frm_insurance", "Insurances", "insurances", kRightMasters},
        {"frm_Insprice", "Insurance Prices", "insprice", kRightMasters},
        {"frm_expense_category", "Expense Category", "expense_category", kRightMasters},
        {"frm_Diseases", "Diseases", "", kRightMasters},
        {"frm_Departments", "Specialities", "", kRightMasters},
        {"frmrights", "Access Rights", "rights", kRightMasters, true},
        {"frm_patient_registration", "Patient File", "patients", kRightPatients},
        {"frm_rx", "Patient Medical Records", "rx", kRightPatients},
        {"frm_photoentry", "Patient Photo Records", "photo", kRightPatients},
        {"frm_apps", "Daily Appointments", "apps", kRightAppointments},
        {"frm_invoice", "Invoices", "invoices", kRightInvoices},
        {"frm_expenses", "Expenses", "expenses", kRightExpenses},
        {"frm_profit_loss", "Profit & Loss", "", kRightReports},
        {"frm_Alerts", "Reminders", "", kRightReminder, false, Modal},
        {"frm_backup", "Backup Database", "", 0},
        {"frm_restore", "Restore Database", "", 0},
        {"EX_Tans", "Import Patients File", "", kRightPatients},
        {"frmAbout", "About", "", kRightMasters, false, Modal},
    };
    return modules;
}

std::function<void(const QString&)>& Opener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

bool NoUsersYet()
{
    // An invalid value from this one-row query means no row came back, so the `rights` table is
    // empty.
    return !DbConnection::scalar(QStringLiteral("select rightsid from rights limit 1")).isValid();
}

}  // namespace

const Module* FindModule(const QString& screen)
{
    for (const Module& module : Modules()) {
        if (module.screen == screen)
            return &module;
    }
    return nullptr;
}

const Module* FindModuleByKey(const QString& key)
{
    // An empty key would match modules that have none, such as frm_backup, so an empty key finds
    // nothing.
    if (key.isEmpty())
        return nullptr;
    for (const Module& module : Modules()) {
        if (module.key == key)
            return &module;
    }
    return nullptr;
}

bool MayOpen(const Module& module)
{
    // Because of this order, the database is queried only for a module that allows the no-users
    // case, such as frmrights, and only when the user lacks the right.
    return module.right == 0 || HasRight(module.right) ||
           (module.openWhileNoUsers && NoUsersYet());
}

void OpenModuleScreen(const QString& screen)
{
    // With no opener set the call does nothing, so it never throws bad_function_call.
    if (Opener())
        Opener()(screen);
}

void SetModuleOpener(std::function<void(const QString&)> opener)
{
    Opener() = std::move(opener);
}

}  // namespace tovra
