/*
 * Sets up the diseases master list on top of NameListScreen, adding only the SQL for insert,
 * rename and delete. New rows are stamped with status 1 and today's date for both created and
 * modified. Renames refresh only the modified date. A delete is checked for references before the
 * user is asked to confirm.
 */
#include "masters/diseases_screen.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/references.h"
#include "ui/prompts.h"

namespace tovra {
namespace {

NameListScreen::Setup setup()
{
    NameListScreen::Setup setup;
    setup.caption = QStringLiteral("Diseases");
    setup.nameBox = QStringLiteral("txt_DiseaseName");
    setup.nameCaption = QStringLiteral("Disease Name");
    setup.gridName = QStringLiteral("grd_Diseases");
    setup.table = QStringLiteral("diseases");
    setup.keyColumn = QStringLiteral("diseaseid");
    setup.list.sql = QStringLiteral("select diseaseid, disease_name as \"Disease Name\" "
                                    "from diseases order by disease_name");
    setup.list.header = QStringLiteral("No|DiseaseId|Disease Name");
    setup.list.widths = QStringLiteral("500|0|6000");
    setup.reportNumber = 7;
    return setup;
}

}  // namespace

DiseasesScreen::DiseasesScreen() : NameListScreen(setup()) {}

void DiseasesScreen::insertRow(const QString& name)
{
    // One value is used for both dates, so a new row's created and modified dates are equal.
    const QVariant today = DbDate(QDate::currentDate());
    DbConnection::exec(QStringLiteral("insert into diseases(disease_name, disease_status, "
                                      "disease_date_created, disease_date_modified) "
                                      "values(?, 1, ?, ?)"),
                       {name, today, today});
}

void DiseasesScreen::updateRow(qint64 id, const QString& name)
{
    DbConnection::exec(QStringLiteral("update diseases set disease_name = ?, "
                                      "disease_date_modified = ? where diseaseid = ?"),
                       {name, DbDate(QDate::currentDate()), id});
}

void DiseasesScreen::deletePicked(qint64 id)
{
    // The reference check runs before the confirmation prompt, so a linked disease is refused
    // without asking.
    if (!RecordsReferringTo(QStringLiteral("diseases"), id).isEmpty()) {
        prompts().warning(QStringLiteral("This Treatment is already linked with Patients. You cannot delete"));
        return;
    }
    if (confirmDelete())
        removePicked(QStringLiteral("delete from diseases where diseaseid = ?"), id);
}

TOVRA_REGISTER_SCREEN(frm_Diseases, DiseasesScreen)

}  // namespace tovra
