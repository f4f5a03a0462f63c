/*
 * Runs the "Treatments" screen: a checklist of specialities, a name and price, search fields and a
 * grid. Save stores one treatment row per ticked speciality inside one transaction and refuses the
 * whole batch on a same-name duplicate. Edit rewrites the loaded row after checking that it is
 * still stored. In Edit mode the checklist keeps exactly one speciality ticked.
 * tickingSpecialities_ is raised whenever the code ticks items itself, so specialityTicked ignores
 * those changes. Search and Print build the same criteria from the search fields.
 */
#include "masters/treatments_screen.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/input_rules.h"
#include "data/keys.h"
#include "data/money.h"
#include "data/sql_text.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "masters/delete_refusal.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/check_list.h"
#include "ui/fill.h"
#include "ui/leave_check.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tovra {
namespace {

// The "None" department is left out of both the checklist and the search drop-down.
const QString kSpecialities = QStringLiteral(
    "select deptid as code, dept_name as name from departments where dept_name <> 'None' "
    "order by dept_name");

// Ends inside a where clause, so any conditions appended to it must begin with " and".
const QString kListColumns = QStringLiteral(
    "select treatid, treat_parentid, dept_name as \"Speciality\", treat_name as \"Treatment\", "
    "treat_price as \"Price\" from treatments a, departments b where a.treat_parentId = b.deptid");

// Query columns are 0 treatid, 1 treat_parentid, 2 Speciality, 3 Treatment and 4 Price; pick()
// reads them by these indexes. The Price column is shown as an amount.
GridQuery TreatmentList(const SqlFilter& filter, const QString& widths)
{
    return {kListColumns + filter.conditions + QStringLiteral(" order by dept_name, treat_name"), filter.binds,
            QStringLiteral("No|TreatId|SpecialityId|Speciality|Treatment|Price"), widths,
            {{QStringLiteral("Price"), CellFormat::Amount}}};
}

}  // namespace

TreatmentsScreen::TreatmentsScreen() : EntryScreen(QStringLiteral("Treatments"))
{
    specialities_ = new QListWidget(this);
    specialities_->setObjectName(QStringLiteral("lst_Speciality"));
    // itemChanged fires on every tick and untick, including the ones the code makes.
    connect(specialities_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { specialityTicked(item); });

    name_ = textBox(QStringLiteral("txt_treat_name"), {.maxLength = 200});
    on(name_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    CheckOnLeave(name_, [](const QString& text) { return CheckText(text, TextRule::HasLetter); },
                 QStringLiteral("Please type at least one character in the Treatment Name"));

    price_ = textBox(QStringLiteral("txt_treat_price"), {.maxLength = 8, .keys = KeyKind::Decimal});

    auto* add = button(QStringLiteral("cmd_add"), QStringLiteral("Add"), &TreatmentsScreen::reset);
    auto* modify = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &TreatmentsScreen::edit);
    auto* save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &TreatmentsScreen::save);
    auto* del = button(QStringLiteral("cmd_deleted"), QStringLiteral("Delete"), &TreatmentsScreen::remove);
    setModeButtons({save}, {modify});

    searchText_ = textBox(QStringLiteral("s_txt_searchString"), {.maxLength = 200});
    searchSpeciality_ = dropDown(QStringLiteral("s_treat_catId"));
    auto* searchButton = button(QStringLiteral("cmd_search"), QStringLiteral("Search"), &TreatmentsScreen::search);
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &TreatmentsScreen::print);

    grid_ = grid(QStringLiteral("grd_Treatment"), [this](int row) { pick(row); });
    grid_->setMinimumSize(620, 300);

    auto* fields = new QFormLayout;
    fields->addRow(requiredCaption(QStringLiteral("Name")), name_);
    fields->addRow(QStringLiteral("Price"), price_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, del})
        buttons->addWidget(b);
    auto* entry = new QGridLayout;
    entry->addWidget(requiredCaption(QStringLiteral("Speciality")), 0, 0);
    entry->addWidget(specialities_, 1, 0, 2, 1);
    entry->addLayout(fields, 1, 1);
    entry->addLayout(buttons, 2, 1);

    auto* searchFrame = new QGroupBox(QStringLiteral("Search"), this);
    auto* searchFields = new QFormLayout(searchFrame);
    searchFields->addRow(QStringLiteral("Treatment"), searchText_);
    searchFields->addRow(QStringLiteral("Specialty"), searchSpeciality_);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(searchButton);
    searchButtons->addWidget(printButton);
    searchFields->addRow(searchButtons);

    auto* layout = new QVBoxLayout;
    layout->addLayout(entry);
    layout->addWidget(searchFrame);
    layout->addWidget(grid_);
    setScreenLayout(layout);

    Guarded([this] { reset(); });
}

bool TreatmentsScreen::fieldsComplete() const
{
    return !name_->text().trimmed().isEmpty();
}

void TreatmentsScreen::reset()
{
    // The flag is raised while the list is refilled, so the refill's item changes do not reach
    // specialityTicked.
    tickingSpecialities_ = true;
    FillCheckList(specialities_, kSpecialities);
    tickingSpecialities_ = false;
    FillCombo(searchSpeciality_, kSpecialities, {}, QStringLiteral("-- Select --"));
    name_->clear();
    // deleteId_ is kept, so Delete still acts on the treatment clicked last.
    editedId_ = 0;
    price_->clear();
    loadDefaultList();
    disableModeButtons();
    setMode(Mode::Add);
}

void TreatmentsScreen::loadDefaultList()
{
    // Only treatments with treatid above 0 are listed.
    FillGrid(grid_, TreatmentList({QStringLiteral(" and treatid > 0"), {}}, QStringLiteral("500|0|0|3000|3000|1000")));
}

void TreatmentsScreen::specialityTicked(QListWidgetItem* item)
{
    // An edited treatment has exactly one speciality; a new one may go under several.
    if (tickingSpecialities_ || mode() != Mode::Edit)
        return;
    // Unticking the others fires itemChanged for each of them. The flag makes those calls return
    // at once. Example: ticking B while A is ticked unticks A and leaves B alone.
    tickingSpecialities_ = true;
    UncheckAllBut(specialities_, item);
    tickingSpecialities_ = false;
}

void TreatmentsScreen::pick(int row)
{
    // Set before anything else, so refreshButtons and later ticks follow the Edit rule.
    setMode(Mode::Edit);
    tickingSpecialities_ = true;
    // Ticks only the treatment's own speciality from column 1.
    CheckOnly(specialities_, {grid_->value(row, 1).toLongLong()});
    tickingSpecialities_ = false;
    name_->setText(grid_->value(row, 3).toString());
    editedId_ = grid_->value(row, 0).toLongLong();
    price_->setText(Money::fromDb(grid_->value(row, 4)).plain());
    deleteId_ = editedId_;
    refreshButtons();
}

bool TreatmentsScreen::checkFields()
{
    // At least one speciality must be ticked, then a name must be typed.
    if (CheckedCodes(specialities_).isEmpty())
        return refuse(specialities_, QStringLiteral("Please select the speciality"));
    if (name_->text().trimmed().isEmpty())
        return refuse(name_, QStringLiteral("Please type the treatment name"));
    return true;
}

// Matches names case-insensitively within one speciality and skips the row whose id is ownId. Save
// passes 0; Edit passes the loaded id, so a row does not clash with itself.
bool TreatmentsScreen::isDuplicate(const QString& name, qint64 speciality, qint64 ownId)
{
    return DbConnection::scalar(QStringLiteral("select treatid from treatments "
                                               "where upper(treat_name) = upper(?) "
                                               "and treat_parentid = ? and treatid <> ?"),
                                {name, speciality, ownId})
        .isValid();
}

void TreatmentsScreen::sayDuplicate()
{
    refuse(name_, QStringLiteral("This treatment already exists"));
}

void TreatmentsScreen::save()
{
    if (!checkFields())
        return;
    if (!insertUnderTickedSpecialities(name_->text().trimmed(), Money::parse(price_->text()))) {
        sayDuplicate();
        return;
    }
    prompts().information(QStringLiteral("Stored successfully!!!"));
    // Yes keeps the ticked specialities and the search fields and clears only the name and price.
    // No resets the whole screen.
    if (prompts().question(QStringLiteral("Do you want to add more treatment for the same Speciality?"))) {
        name_->clear();
        editedId_ = 0;
        price_->clear();
        loadDefaultList();
        name_->setFocus();
    } else {
        reset();
    }
}

bool TreatmentsScreen::insertUnderTickedSpecialities(const QString& name, Money price)
{
    const QVariant today = DbDate(QDate::currentDate());
    Transaction tx;
    // Ticking two specialities for "X-ray" inserts two rows, each with its own id from NextId.
    for (qint64 speciality : CheckedCodes(specialities_)) {
        // The early return skips commit(); the caller then reports the duplicate.
        if (isDuplicate(name, speciality, 0))
            return false;
        DbConnection::exec(QStringLiteral("insert into treatments(treatId, treat_name, treat_price, "
                                          "treat_parentId, treat_status, treat_date_created, "
                                          "treat_date_modified) values(?, ?, ?, ?, 1, ?, ?)"),
                           {NextId(QStringLiteral("treatments"), QStringLiteral("treatId")), name,
                            price.toDb(), speciality, today, today});
    }
    tx.commit();
    return true;
}

void TreatmentsScreen::edit()
{
    if (!checkFields())
        return;
    // A duplicate keeps the entered values on screen. A row deleted elsewhere resets the screen
    // and then tells the user.
    switch (updateEdited(name_->text().trimmed(), Money::parse(price_->text()))) {
    case EditOutcome::Duplicate:
        return sayDuplicate();
    case EditOutcome::DeletedMeanwhile:
        reset();
        return SayDeletedMeanwhile();
    case EditOutcome::Edited:
        break;
    }
    reset();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

TreatmentsScreen::EditOutcome TreatmentsScreen::updateEdited(const QString& name, Money price)
{
    Transaction tx;
    // The check runs inside the transaction, ahead of the duplicate checks and updates.
    if (!RowStillStored(QStringLiteral("treatments"), QStringLiteral("treatId"), editedId_))
        return EditOutcome::DeletedMeanwhile;
    // In Edit mode specialityTicked leaves one speciality ticked, so the loop normally runs once
    // and moves the treatment to that speciality.
    for (qint64 speciality : CheckedCodes(specialities_)) {
        if (isDuplicate(name, speciality, editedId_))
            return EditOutcome::Duplicate;
        DbConnection::exec(QStringLiteral("update treatments set treat_name = ?, treat_price = ?, "
                                          "treat_parentid = ?, treat_date_modified = ? "
                                          "where treatid = ?"),
                           {name, price.toDb(), speciality, DbDate(QDate::currentDate()), editedId_});
    }
    tx.commit();
    return EditOutcome::Edited;
}

void TreatmentsScreen::remove()
{
    // 0 means no treatment has been clicked since the last delete.
    if (deleteId_ == 0)
        return;
    // When this returns true, the treatment is kept.
    if (RefuseDeleteWhileReferenced(QStringLiteral("treatment"), QStringLiteral("treatments"),
                                    deleteId_))
        return;
    DeleteRecord(deleteId_, QStringLiteral("treatments"), QStringLiteral("treatId"));
    // Cleared so a second Delete does nothing until another row is clicked.
    deleteId_ = 0;
    reset();
}

SearchCriteria TreatmentsScreen::enteredCriteria() const
{
    SearchCriteria criteria;
    // Combines the chosen speciality code with a contains match on the treatment name.
    criteria.chosen(QStringLiteral("departments.deptid"), SelectedCode(searchSpeciality_));
    criteria.contains({QStringLiteral("treatments.treat_name")}, searchText_->text());
    return criteria;
}

void TreatmentsScreen::search()
{
    // Search results use wider columns than the default list.
    FillGrid(grid_, TreatmentList(enteredCriteria().sqlFilter(), QStringLiteral("500|0|0|4000|4000|1500")));
    sayWhenEmpty(grid_, QStringLiteral("No search result found"));
}

void TreatmentsScreen::print()
{
    // The report uses the criteria in the search fields at the time Print is pressed, whether or
    // not Search was run with them.
    PrintReport(27, SelectionFormula(enteredCriteria()));
}

TOVRA_REGISTER_SCREEN(frm_treatments, TreatmentsScreen)

}  // namespace tovra
