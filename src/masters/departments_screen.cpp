/*
 * Sets up the specialities master list on top of NameListScreen. The base class handles the list,
 * the name box and the report. This class adds only the SQL for insert, rename and delete.
 * Deletion asks for confirmation and then refuses if any record still refers to the speciality.
 */
#include "masters/departments_screen.h"

#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/references.h"
#include "ui/prompts.h"

namespace tovra {
namespace {

NameListScreen::Setup setup()
{
    NameListScreen::Setup setup;
    setup.caption = QStringLiteral("Specialities");
    setup.nameBox = QStringLiteral("txt_DepartmentName");
    setup.nameCaption = QStringLiteral("Speciality Name");
    setup.gridName = QStringLiteral("grd_Departments");
    setup.table = QStringLiteral("departments");
    setup.keyColumn = QStringLiteral("deptid");
    // Ids up to kNoSpeciality are left out, so the placeholder speciality never appears in the
    // list and cannot be renamed or deleted here.
    setup.list.sql = QStringLiteral("select deptid, dept_name as \"Speciality\" from departments "
                                    "where deptid > %1 order by dept_name").arg(kNoSpeciality);
    setup.list.header = QStringLiteral("No|DeptId|Department Name");
    // A width of 0 hides the DeptId column while keeping its value readable for the picked row.
    setup.list.widths = QStringLiteral("500|0|6000");
    setup.reportNumber = 6;
    return setup;
}

}  // namespace

DepartmentsScreen::DepartmentsScreen() : NameListScreen(setup()) {}

void DepartmentsScreen::insertRow(const QString& name)
{
    DbConnection::exec(QStringLiteral("insert into departments(dept_name) values(?)"), {name});
}

void DepartmentsScreen::updateRow(qint64 id, const QString& name)
{
    DbConnection::exec(QStringLiteral("update departments set dept_name = ? where deptid = ?"),
                       {name, id});
}

void DepartmentsScreen::deletePicked(qint64 id)
{
    // Confirmation comes before the reference check here, so the user may confirm and still be
    // refused.
    if (!confirmDelete())
        return;
    if (!RecordsReferringTo(QStringLiteral("departments"), id).isEmpty()) {
        prompts().warning(QStringLiteral(
            "This speciality already link with Treatments/Doctors & Staff. You cannot delete"));
        return;
    }
    removePicked(QStringLiteral("delete from departments where deptid = ?"), id);
}

TOVRA_REGISTER_SCREEN(frm_Departments, DepartmentsScreen)

}  // namespace tovra
