/*
 * Keeps the price of each treatment for each insurance company, at most one row per treatment and
 * company in ins_price. The entry form narrows the treatments to a chosen speciality. A Save
 * writes a row for every ticked company in one transaction. Picking a grid row loads one price and
 * locks speciality, treatment and company, so Edit and Delete act on exactly that key and only the
 * price can change. The search fields build the criteria used by both the grid filter and the
 * printed report.
 */
#include "masters/insurance_price_screen.h"

#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/lookups.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/check_list.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tovra {
namespace {

/// The key columns of a price: a treatment and a company have one price.
const QStringList kPriceKey{QStringLiteral("treat_code"), QStringLiteral("ins_compid")};

// Both lookups return code and name columns, the shape that FillCombo and FillCheckList fill from.
const QString kTreatmentsOf = QStringLiteral(
    "select treatId as code, treat_name as name from treatments where treat_parentid = ? "
    "order by treat_name");
// Companies with an id up to kNoInsuranceCompany are left out of both the tick list and the search
// list.
const QString kCompanies = QStringLiteral(
    "select insid as code, ins_name as name from patient_insurances where insid > %1 "
    "order by ins_name").arg(kNoInsuranceCompany);

/// Makes the drop-down show its chosen text as its tool tip (long names are cut in the box).
QComboBox* WithTip(QComboBox* combo)
{
    // The box is sized for at least 22 characters. The tool tip follows every change of selection,
    // so a name cut off in the box can still be read in full.
    combo->setMinimumContentsLength(22);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [combo] { combo->setToolTip(combo->currentText()); });
    return combo;
}

}  // namespace

InsurancePriceScreen::InsurancePriceScreen() : EntryScreen(QStringLiteral("Insurance Price"))
{
    speciality_ = WithTip(dropDown(QStringLiteral("cmbSpeciality")));
    // Changing the speciality refills the treatment list through specialityChosen.
    on(speciality_, &QComboBox::currentIndexChanged, [this] { specialityChosen(); });
    treatment_ = WithTip(dropDown(QStringLiteral("cmbTname")));
    on(treatment_, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    companies_ = new QListWidget(this);
    companies_->setObjectName(QStringLiteral("lst_Insurance"));
    companies_->setFixedHeight(110);
    // Ticking or unticking a company fires itemChanged, so the Save button follows the ticks.
    on(companies_, &QListWidget::itemChanged, [this] { refreshButtons(); });
    price_ = textBox(QStringLiteral("txtprice"), {.maxLength = 8, .keys = KeyKind::Decimal});

    auto* add = button(QStringLiteral("cmdadd"), QStringLiteral("Add"), &InsurancePriceScreen::reset);
    auto* modify = button(QStringLiteral("cmdedit"), QStringLiteral("Edit"), &InsurancePriceScreen::edit);
    auto* save = button(QStringLiteral("cmdsave"), QStringLiteral("Save"), &InsurancePriceScreen::save);
    auto* del = button(QStringLiteral("cmddelete"), QStringLiteral("Delete"), &InsurancePriceScreen::remove);
    // Save belongs to Add mode. Edit and Delete are offered only after a row is picked.
    setModeButtons({save}, {modify, del});

    searchSpeciality_ = WithTip(dropDown(QStringLiteral("cmbSrchSpeciality")));
    on(searchSpeciality_, &QComboBox::currentIndexChanged, [this] { searchSpecialityChosen(); });
    searchTreatment_ = WithTip(dropDown(QStringLiteral("cmbSrchTreatment")));
    searchCompany_ = WithTip(dropDown(QStringLiteral("cmbSrchInsurance")));
    auto* searchButton = button(QStringLiteral("cmdsearch"), QStringLiteral("Search"), &InsurancePriceScreen::search);
    auto* printButton = button(QStringLiteral("cmdprint"), QStringLiteral("Print"), &InsurancePriceScreen::print);

    grid_ = grid(QStringLiteral("grd_InsPrice"), [this](int row) { pick(row); }, [this] { reset(); });
    grid_->setMinimumSize(600, 280);

    auto* entryFrame = new QGroupBox(this);
    auto* entry = new QFormLayout(entryFrame);
    entry->addRow(requiredCaption(QStringLiteral("Speciality")), speciality_);
    entry->addRow(requiredCaption(QStringLiteral("Treatment")), treatment_);
    entry->addRow(requiredCaption(QStringLiteral("Insurance")), companies_);
    entry->addRow(QStringLiteral("Price"), price_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, del})
        buttons->addWidget(b);
    entry->addRow(buttons);

    auto* searchFrame = new QGroupBox(QStringLiteral("Search"), this);
    auto* searchFields = new QFormLayout(searchFrame);
    searchFields->addRow(QStringLiteral("Speciality"), searchSpeciality_);
    searchFields->addRow(QStringLiteral("Treatment"), searchTreatment_);
    searchFields->addRow(QStringLiteral("Insurance Company"), searchCompany_);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(searchButton);
    searchButtons->addWidget(printButton);
    searchFields->addRow(searchButtons);

    auto* frames = new QHBoxLayout;
    frames->addWidget(entryFrame);
    frames->addWidget(searchFrame, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    layout->addLayout(frames);
    layout->addWidget(grid_);
    setScreenLayout(layout);

    Guarded([this] { reset(); });
}

bool InsurancePriceScreen::fieldsComplete() const
{
    return SelectedCode(speciality_) > 0 && SelectedCode(treatment_) > 0 &&
           !CheckedCodes(companies_).isEmpty();
}

void InsurancePriceScreen::reset()
{
    // Unlocks the key fields that pick locked, then refills every list from the tables.
    lockEntry(false);
    FillCombo(speciality_, kSpecialitiesLookup, {}, QStringLiteral("Select"));
    FillCombo(searchSpeciality_, kSpecialitiesLookup, {}, QStringLiteral("All"));
    // The treatment lists are cleared because they depend on a chosen speciality.
    treatment_->clear();
    searchTreatment_->clear();
    FillCheckList(companies_, kCompanies);
    FillCombo(searchCompany_, kCompanies, {}, QStringLiteral("All"));
    price_->setText(QStringLiteral("0.00"));
    // Shows every price, without the last search's filter.
    fillGrid();
    setMode(Mode::Add);
    disableModeButtons();
}

void InsurancePriceScreen::lockEntry(bool locked)
{
    // Only the key fields are locked. The price stays editable, since Edit rewrites the row found
    // by treatment and company.
    speciality_->setEnabled(!locked);
    treatment_->setEnabled(!locked);
    companies_->setEnabled(!locked);
}

void InsurancePriceScreen::specialityChosen()
{
    const qint64 speciality = SelectedCode(speciality_);
    if (speciality <= 0) {
        // The signal blocker keeps refilling the treatment box from firing its own change handler.
        // One "--Select--" item with code 0 is added and the index set to -1, so no treatment is
        // chosen.
        const QSignalBlocker blocker(treatment_);
        treatment_->clear();
        treatment_->addItem(QStringLiteral("--Select--"), qint64(0));
        treatment_->setCurrentIndex(-1);
    } else {
        FillCombo(treatment_, kTreatmentsOf, {speciality}, QStringLiteral("--Select--"));
    }
    refreshButtons();
}

void InsurancePriceScreen::searchSpecialityChosen()
{
    const qint64 speciality = SelectedCode(searchSpeciality_);
    if (speciality <= 0)
        searchTreatment_->clear();
    else
        FillCombo(searchTreatment_, kTreatmentsOf, {speciality}, QStringLiteral("--All--"));
}

void InsurancePriceScreen::pick(int row)
{
    // treatid, deptid and insid come from the grid's hidden columns.
    const qint64 treatment = grid_->value(row, QStringLiteral("treatid")).toLongLong();
    const qint64 speciality = grid_->value(row, QStringLiteral("deptid")).toLongLong();
    // A row without a treatment or speciality cannot be edited, so the form goes back to Add.
    if (treatment <= 0 || speciality == 0) {
        reset();
        return;
    }
    setMode(Mode::Edit);
    // The speciality is selected first. Through specialityChosen, the treatment list then holds
    // that speciality's treatments when the treatment is selected.
    SelectComboItem(speciality_, speciality);
    SelectComboItem(treatment_, treatment);
    price_->setText(Money::fromDb(grid_->value(row, QStringLiteral("Price"))).plain());
    // Exactly one company is ticked: the picked row's. Edit and Delete read the first ticked code.
    CheckOnly(companies_, {grid_->value(row, QStringLiteral("insid")).toLongLong()});
    lockEntry(true);
    refreshButtons();
}

bool InsurancePriceScreen::checkFields()
{
    if (SelectedCode(speciality_) <= 0)
        return refuse(speciality_, QStringLiteral("Select the Speciality"));
    if (SelectedCode(treatment_) <= 0)
        return refuse(treatment_, QStringLiteral("Select the Treatment"));
    // At least one company must be ticked. Save writes one row per ticked company.
    if (CheckedCodes(companies_).isEmpty())
        return refuse(companies_, QStringLiteral("Select the Insurance Company"));
    return true;
}

void InsurancePriceScreen::save()
{
    if (!checkFields())
        return;
    // For example, with three companies ticked and the second already priced, the call returns
    // false and the message names no company.
    if (!insertForTickedCompanies(SelectedCode(treatment_), Money::parse(price_->text()))) {
        refuse(speciality_, QStringLiteral("The Insurance Price already exists for the treatment"));
        return;
    }
    prompts().information(QStringLiteral("Stored successfully!!!"));
    reset();
}

bool InsurancePriceScreen::insertForTickedCompanies(qint64 treatment, Money price)
{
    Transaction tx;
    for (qint64 company : CheckedCodes(companies_)) {
        // The first company that already has a price for the treatment stops the loop. The
        // function returns before tx.commit(), so rows inserted earlier in this call are left
        // uncommitted.
        if (DbConnection::scalar(QStringLiteral("select treat_code from ins_price "
                                                "where treat_code = ? and ins_compid = ?"),
                                 {treatment, company}).isValid())
            return false;
        DbConnection::exec(QStringLiteral("insert into ins_price(treat_code, ins_compid, price, "
                                          "ins_status) values(?, ?, ?, 1)"),
                           {treatment, company, price.toDb()});
    }
    tx.commit();
    return true;
}

void InsurancePriceScreen::edit()
{
    if (!checkFields())
        return;
    // The list is locked after pick with one company ticked, so constFirst() is that company.
    const bool edited = replacePrice(SelectedCode(treatment_), CheckedCodes(companies_).constFirst(),
                                     Money::parse(price_->text()));
    // The grid is reloaded before either message, so a price deleted elsewhere has already left
    // the list.
    reset();
    if (!edited)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

bool InsurancePriceScreen::replacePrice(qint64 treatment, qint64 company, Money price)
{
    Transaction tx;
    // The existence check and the rewrite share one transaction, so a row that has just been
    // deleted is not written back.
    if (!RowStillStored(QStringLiteral("ins_price"), kPriceKey, {treatment, company}))
        return false;
    // The price is changed by deleting and reinserting the row under the same key, with status 1.
    DbConnection::exec(QStringLiteral("delete from ins_price where treat_code = ? and ins_compid = ?"),
                       {treatment, company});
    DbConnection::exec(QStringLiteral("insert into ins_price(treat_code, ins_compid, price, "
                                      "ins_status) values(?, ?, ?, 1)"),
                       {treatment, company, price.toDb()});
    tx.commit();
    return true;
}

void InsurancePriceScreen::remove()
{
    // The key is taken from the locked entry fields, so these checks make sure a speciality, a
    // treatment and a company are set.
    if (!checkFields())
        return;
    if (!prompts().question(QStringLiteral("Are you sure to delete?"))) {
        speciality_->setFocus();
        return;
    }
    const QVariantList key{SelectedCode(treatment_), CheckedCodes(companies_).constFirst()};
    // WriteIfStillStored deletes only if the row under this key still exists and reports false
    // otherwise.
    const bool deleted = WriteIfStillStored(QStringLiteral("ins_price"), kPriceKey, key, [&] {
        DbConnection::exec(QStringLiteral("delete from ins_price where treat_code = ? and ins_compid = ?"), key);
    });
    reset();
    if (!deleted)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Deleted successfully!!!"));
}

void InsurancePriceScreen::fillGrid(const SqlFilter& filter)
{
    // filter.conditions is appended directly after the join conditions and before the order by,
    // and filter.binds supplies its values. The header lists "No" before the selected columns.
    // deptid, treatid and insid get width 0 but stay readable for pick. Price is formatted as an
    // amount.
    FillGrid(grid_,
             {QStringLiteral("select deptid, treatid, insid, dept_name as \"Speciality\", "
                             "treat_name as \"Treatment\", ins_name as \"Insurance\", price as \"Price\" "
                             "from ins_price a, treatments b, departments c, patient_insurances d "
                             "where a.treat_code = b.treatid and b.treat_parentid = c.deptid "
                             "and a.ins_compid = d.insid") +
                  filter.conditions + QStringLiteral(" order by dept_name, treat_name, ins_name"),
              filter.binds, QStringLiteral("No|deptid|treatid|insid|Speciality|Treatment|Insurance|Price"),
              QStringLiteral("400|0|0|0|2500|2500|2400|1000"),
              {{QStringLiteral("Price"), CellFormat::Amount}}});
}

SearchCriteria InsurancePriceScreen::enteredCriteria() const
{
    SearchCriteria criteria;
    // The column names are qualified with the table names used in the grid query. The same
    // criteria therefore drive both the grid filter and the report selection.
    criteria.chosen(QStringLiteral("departments.deptid"), SelectedCode(searchSpeciality_));
    criteria.chosen(QStringLiteral("treatments.treatid"), SelectedCode(searchTreatment_));
    criteria.chosen(QStringLiteral("patient_insurances.insid"), SelectedCode(searchCompany_));
    return criteria;
}

void InsurancePriceScreen::search()
{
    fillGrid(enteredCriteria().sqlFilter());
    // The grid is refilled even when nothing matches, and the message explains the empty list.
    sayWhenEmpty(grid_, QStringLiteral("No search record found"));
}

void InsurancePriceScreen::print()
{
    // Printing requires the reports right. Without it, a warning is shown and nothing is printed.
    if (!HasRight(kRightReports)) {
        prompts().warning(QStringLiteral("You are not authorised to open this module"));
        return;
    }
    // The report uses the current search fields, read when Print is pressed.
    PrintReport(11, SelectionFormula(enteredCriteria()));
}

TOVRA_REGISTER_SCREEN(frm_Insprice, InsurancePriceScreen)

}  // namespace tovra
