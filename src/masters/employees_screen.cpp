/*
 * Maintains doctors and staff. A form adds or edits an employee, a search narrows the grid, and
 * Print prints report 8 for the current search. Each employee may hold one appointment board
 * place, stored in emp_rights. When the chosen place is taken, the user is asked before any
 * transaction starts. insertTyped and updateEdited then check again inside the transaction that
 * the holder has not changed. On "yes", they move the old holder out of the place or swap it with
 * the edited employee.
 */
#include "masters/employees_screen.h"

#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/lookups.h"
#include "data/sql_text.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "masters/delete_refusal.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra {
namespace {


// Both queries alias their columns as code and name, the shape FillCombo reads.
const QString kTitles = QStringLiteral("select titleid as code, title as name from titles order by title");
const QString kDesignations = QStringLiteral(
    "select desigid as code, desig_name as name from designations order by desig_name");

/// The columns an entry writes, in the order of EmployeesScreen::typedValues().
const QString kEntryColumns = QStringLiteral(
    "emp_title, emp_firstname, emp_lastname, emp_designation, emp_dept, emp_degree");

}  // namespace

EmployeesScreen::EmployeesScreen() : EntryScreen(QStringLiteral("Doctors & Staff"))
{
    // Every drop-down on the form uses the same minimum width of 16 characters.
    const auto combo = [this](const QString& name) {
        QComboBox* made = dropDown(name);
        made->setMinimumContentsLength(16);
        return made;
    };

    title_ = combo(QStringLiteral("cmb_Title"));
    firstName_ = textBox(QStringLiteral("txt_FirstName"));
    lastName_ = textBox(QStringLiteral("txt_LastName"));
    order_ = combo(QStringLiteral("cmb_Order"));
    designation_ = combo(QStringLiteral("cmb_Designation"));
    speciality_ = combo(QStringLiteral("cmb_Speciality"));
    degree_ = textBox(QStringLiteral("txt_Degree"), {.maxLength = 100});
    on(title_, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    on(firstName_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    on(lastName_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    // Choosing a designation decides whether speciality and board place can be edited, so it goes
    // through designationChosen before buttons are refreshed.
    on(designation_, &QComboBox::currentIndexChanged, [this] { designationChosen(); });
    on(speciality_, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &EmployeesScreen::clearForm);
    auto* modify = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &EmployeesScreen::edit);
    auto* save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &EmployeesScreen::save);
    auto* del = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &EmployeesScreen::remove);
    setModeButtons({save}, {modify});

    searchName_ = textBox(QStringLiteral("txt_s_EmployeeName"));
    searchDesignation_ = combo(QStringLiteral("cmb_s_Designation"));
    searchSpeciality_ = combo(QStringLiteral("cmb_s_Speciality"));
    on(searchDesignation_, &QComboBox::currentIndexChanged, [this] { searchDesignationChosen(); });
    auto* searchButton = button(QStringLiteral("cmd_Search"), QStringLiteral("Search"), &EmployeesScreen::search);
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &EmployeesScreen::print);

    grid_ = grid(QStringLiteral("grd_Employee"), [this](int row) { pick(row); }, [this] { clearForm(); });
    grid_->setMinimumSize(760, 300);

    auto* entry = new QGridLayout;
    entry->addWidget(requiredCaption(QStringLiteral("Title")), 0, 0);
    entry->addWidget(title_, 0, 1);
    entry->addWidget(requiredCaption(QStringLiteral("First Name")), 1, 0);
    entry->addWidget(firstName_, 1, 1);
    entry->addWidget(requiredCaption(QStringLiteral("Last Name")), 2, 0);
    entry->addWidget(lastName_, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("App. Order"), this), 3, 0);
    entry->addWidget(order_, 3, 1);
    entry->addWidget(requiredCaption(QStringLiteral("Designation")), 0, 2);
    entry->addWidget(designation_, 0, 3);
    // requiredCaption also hands back the caption's star label, which is shown or hidden later to
    // mark speciality as required.
    entry->addWidget(requiredCaption(QStringLiteral(" Speciality"), &specialityStar_), 1, 2);
    specialityStar_->setObjectName(QStringLiteral("lbl_Speciality_Star"));
    entry->addWidget(speciality_, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Degree"), this), 2, 2);
    entry->addWidget(degree_, 2, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, del})
        buttons->addWidget(b);
    entry->addLayout(buttons, 3, 2, 1, 2);

    auto* searchFrame = new QGroupBox(QStringLiteral("Search"), this);
    auto* searchFields = new QHBoxLayout(searchFrame);
    searchFields->addWidget(new QLabel(QStringLiteral("Name"), searchFrame));
    searchFields->addWidget(searchName_);
    searchFields->addWidget(new QLabel(QStringLiteral("Desiganation"), searchFrame));
    searchFields->addWidget(searchDesignation_);
    searchFields->addWidget(new QLabel(QStringLiteral("Speciality"), searchFrame));
    searchFields->addWidget(searchSpeciality_);
    searchFields->addWidget(searchButton);
    searchFields->addWidget(printButton);

    auto* layout = new QVBoxLayout;
    layout->addLayout(entry);
    layout->addWidget(searchFrame);
    layout->addWidget(grid_);
    setScreenLayout(layout);

    Guarded([this] { clearForm(); });
}

bool EmployeesScreen::fieldsComplete() const
{
    // Speciality is needed only when the designation is the doctor designation. For any other
    // designation, the first four fields are enough.
    return title_->currentIndex() > 0 && !firstName_->text().trimmed().isEmpty() &&
           !lastName_->text().trimmed().isEmpty() && designation_->currentIndex() > 0 &&
           (SelectedCode(designation_) != kDoctorDesignation || SelectedCode(speciality_) > 0);
}

void EmployeesScreen::clearForm()
{
    {
        // The form is reset inside this scope. Mode buttons and mode are set only after the
        // Loading object has gone.
        const Loading quiet(*this);
        loadList();
        // Clearing the criteria makes a later Print cover all employees, matching the unfiltered
        // list just loaded.
        listed_ = SearchCriteria();
        editedId_ = 0;
        FillCombo(title_, kTitles, {}, QStringLiteral("Select"));
        firstName_->clear();
        lastName_->clear();
        FillCombo(designation_, kDesignations, {}, QStringLiteral("Select"));
        FillCombo(searchDesignation_, kDesignations, {}, QStringLiteral("All"));
        FillCombo(speciality_, kSpecialitiesLookup, {}, QStringLiteral("None"));
        FillCombo(searchSpeciality_, kSpecialitiesLookup, {}, QStringLiteral("All"));
        degree_->clear();
        order_->clear();
        // Items 1..BoardColumnCount sit at indexes 0..BoardColumnCount-1, with Hide last and
        // preselected. chosenPlace depends on this layout.
        for (int place = 1; place <= BoardColumnCount; ++place)
            order_->addItem(QString::number(place), place);
        order_->addItem(QStringLiteral("Hide"), kHiddenBoardPlace);
        order_->setCurrentIndex(order_->count() - 1);
        order_->setEnabled(true);
        specialityStar_->hide();
        speciality_->setEnabled(false);
    }
    disableModeButtons();
    setMode(Mode::Add);
}

void EmployeesScreen::loadList(const SqlFilter& filter)
{
    // Places outside 1..BoardColumnCount show as "Hide". The joins are inner, so an employee whose
    // title, designation or speciality row is missing does not appear. The filter text is appended
    // straight after the join conditions.
    FillGrid(grid_,
             {QStringLiteral("select empid, emp_title, emp_designation, emp_dept, title as \"Title\", "
                             "case when emp_rights between 1 and %1 then cast(emp_rights as text) "
                             "else 'Hide' end as \"App Order\", emp_firstname as \"First Name\", "
                             "emp_lastname as \"Last Name\", desig_name as \"Designation\", "
                             "dept_name as \"Speciality\", emp_degree as \"Degree\" "
                             "from employees a, titles b, designations c, departments d "
                             "where a.emp_title = b.titleid and a.emp_designation = c.desigid "
                             "and a.emp_dept = d.deptid").arg(BoardColumnCount) +
                  filter.conditions + QStringLiteral(" order by emp_firstname, emp_lastname"),
              filter.binds,
              QStringLiteral("No|empid|emp_title|emp_designation|emp_dept|Title|App Order|First Name|"
                             "Last Name|Designation|Speciality|Degree"),
              QStringLiteral("500|0|0|0|0|500|1500|1500|1000|2000|1000|1000"),
              {}});
}

void EmployeesScreen::designationChosen()
{
    // Resetting to "Select" leaves speciality and order as they were. Only a real designation
    // changes them.
    if (designation_->currentIndex() > 0) {
        specialityStar_->show();
        speciality_->setEnabled(true);
        if (SelectedCode(designation_) == kDoctorDesignation) {
            order_->setEnabled(true);
        } else {
            // Non-doctors have their speciality reset to the first item and cannot choose a board
            // place.
            speciality_->setCurrentIndex(0);
            order_->setEnabled(false);
        }
    }
    refreshButtons();
}

void EmployeesScreen::searchDesignationChosen()
{
    // Going back to "All" leaves the speciality filter's state unchanged.
    if (searchDesignation_->currentIndex() <= 0)
        return;
    const bool doctor = SelectedCode(searchDesignation_) == kDoctorDesignation;
    if (!doctor)
        searchSpeciality_->setCurrentIndex(0);
    searchSpeciality_->setEnabled(doctor);
}

void EmployeesScreen::pick(int row)
{
    const qint64 id = grid_->value(row, QStringLiteral("empid")).toLongLong();
    // A row without an id, such as a blank one, clears the form instead of editing.
    if (id <= 0) {
        clearForm();
        return;
    }
    {
        const Loading quiet(*this);
        setMode(Mode::Edit);
        editedId_ = id;
        deleteId_ = id;
        SelectComboItem(title_, grid_->value(row, QStringLiteral("emp_title")).toLongLong());
        firstName_->setText(grid_->value(row, QStringLiteral("First Name")).toString().trimmed());
        lastName_->setText(grid_->value(row, QStringLiteral("Last Name")).toString().trimmed());
        SelectComboItem(designation_, grid_->value(row, QStringLiteral("emp_designation")).toLongLong());
        SelectComboItem(speciality_, grid_->value(row, QStringLiteral("emp_dept")).toLongLong());
        degree_->setText(grid_->value(row, QStringLiteral("Degree")).toString().trimmed());
        // "Hide" converts to 0, so hidden employees load as kHiddenBoardPlace. currentPlace_ is
        // kept for the swap in updateEdited.
        const int place = grid_->value(row, QStringLiteral("App Order")).toInt();
        currentPlace_ = place > 0 ? place : kHiddenBoardPlace;
        SelectComboItem(order_, currentPlace_);
    }
    refreshButtons();
}

bool EmployeesScreen::checkFields()
{
    if (title_->currentIndex() <= 0)
        return refuse(title_, QStringLiteral("Select the Title"));
    if (firstName_->text().trimmed().isEmpty())
        return refuse(firstName_, QStringLiteral("Type the First Name"));
    if (lastName_->text().trimmed().isEmpty())
        return refuse(lastName_, QStringLiteral("Type the Last Name"));
    if (designation_->currentIndex() <= 0)
        return refuse(designation_, QStringLiteral("Select the Deisgnation"));
    // Speciality is required whenever its star is visible, and the star is shown once any
    // designation has been chosen.
    if (!specialityStar_->isHidden() && SelectedCode(speciality_) <= 0)
        return refuse(speciality_, QStringLiteral("Select the Speciality"));
    return true;
}

int EmployeesScreen::chosenPlace() const
{
    // The place comes from the item's index, not its stored data. Index 0 gives 1, and the Hide
    // item at index BoardColumnCount gives BoardColumnCount+1.
    return order_->currentIndex() + 1;
}

qint64 EmployeesScreen::placeHolder(int place)
{
    if (place == kHiddenBoardPlace)
        return 0;
    // When several rows share a place, ordering by empid makes the lowest id the holder. When
    // there is none, the result converts to 0.
    return DbConnection::scalar(
               QStringLiteral("select empid from employees where emp_rights = ? order by empid"), {place})
        .toLongLong();
}

EmployeesScreen::PlaceChoice EmployeesScreen::askToReplaceHolder() const
{
    PlaceChoice choice;
    choice.place = chosenPlace();
    choice.holder = placeHolder(choice.place);
    // A free place needs no question, and the choice is returned with only place and holder set.
    if (choice.holder == 0)
        return choice;
    const QString name = DbConnection::scalar(
        QStringLiteral("select emp_firstname || ' ' || emp_lastname from employees where empid = ?"),
        {choice.holder}).toString();
    choice.replace = prompts().question(
        QStringLiteral("This place assigned to %1. You want to replace?").arg(name));
    return choice;
}

bool EmployeesScreen::saidWritten(Outcome outcome)
{
    switch (outcome) {
    // The form is kept, so the user can choose another place and save again.
    case Outcome::PlaceTakenMeanwhile:
        return refuse(order_, QStringLiteral("The place was given to another employee meanwhile; "
                                             "nothing was stored. Please choose the place again."));
    // The edited row is gone, so the form is reset before the user is told.
    case Outcome::DeletedMeanwhile:
        clearForm();
        SayDeletedMeanwhile();
        return false;
    case Outcome::Written:
        break;
    }
    return true;
}

QVariantList EmployeesScreen::typedValues() const
{
    return {SelectedCode(title_), firstName_->text().trimmed(), lastName_->text().trimmed(),
            SelectedCode(designation_), SelectedCode(speciality_), degree_->text().trimmed()};
}

void EmployeesScreen::save()
{
    if (!checkFields())
        return;
    // Asked before the transaction starts, so no other PC waits on the question.
    const PlaceChoice choice = askToReplaceHolder();
    if (!saidWritten(insertTyped(choice)))
        return;
    clearForm();
    prompts().information(QStringLiteral("Stored successfully!!!"));
}

EmployeesScreen::Outcome EmployeesScreen::insertTyped(const PlaceChoice& choice) const
{
    Transaction tx;
    // The holder is read again inside the transaction. If it differs from the one the user was
    // asked about, nothing is written.
    if (placeHolder(choice.place) != choice.holder)
        return Outcome::PlaceTakenMeanwhile;
    int place = choice.place;
    if (choice.replace == true) {
        // The holder moves to the first place after the highest one in use.
        const QVariant highest = DbConnection::scalar(QStringLiteral("select max(emp_rights) from employees"));
        // With the highest place at 4, the old holder moves to 5. When no employee has a place
        // (max is null), it moves to BoardColumnCount+1.
        const int movedTo = (highest.isNull() ? BoardColumnCount : highest.toInt()) + 1;
        DbConnection::exec(QStringLiteral("update employees set emp_rights = ? where emp_rights = ?"),
                           {movedTo, place});
    } else if (choice.replace == false) {
        // When the user declines to take the place, the new employee is stored hidden from the
        // board.
        place = kHiddenBoardPlace;
    }
    const QVariant today = DbDate(QDate::currentDate());
    // The new id comes from NextId within the same transaction as the insert.
    DbConnection::exec(QStringLiteral("insert into employees(empId, %1, emp_rights, emp_status, "
                                      "emp_date_created, emp_date_modified) "
                                      "values(?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)")
                           .arg(kEntryColumns),
                       QVariantList{NextId(QStringLiteral("employees"), QStringLiteral("empId"))}
                           << typedValues() << place << today << today);
    tx.commit();
    return Outcome::Written;
}

void EmployeesScreen::edit()
{
    if (!checkFields())
        return;
    const PlaceChoice choice = askToReplaceHolder();
    if (!saidWritten(updateEdited(choice)))
        return;
    clearForm();
    prompts().information(QStringLiteral("Stored successfully!!!"));
}

EmployeesScreen::Outcome EmployeesScreen::updateEdited(const PlaceChoice& choice) const
{
    Transaction tx;
    // The row is checked before the place, so an employee deleted elsewhere is reported as deleted
    // rather than as a place conflict.
    if (!RowStillStored(QStringLiteral("employees"), QStringLiteral("empId"), editedId_))
        return Outcome::DeletedMeanwhile;
    if (placeHolder(choice.place) != choice.holder)
        return Outcome::PlaceTakenMeanwhile;
    int place = choice.place;
    // Example: the edited employee sits at 2 and picks 4, which X holds. X is set to 2, then the
    // update below gives the edited employee 4.
    if (choice.replace == true) {
        // The holder takes the edited employee's place: the two swap.
        DbConnection::exec(QStringLiteral("update employees set emp_rights = ? where emp_rights = ?"),
                           {currentPlace_, place});
    } else if (choice.replace == false) {
        // Declining keeps the edited employee at the place they had when picked.
        place = currentPlace_;
    }
    DbConnection::exec(QStringLiteral("update employees set emp_title = ?, emp_firstname = ?, "
                                      "emp_lastname = ?, emp_designation = ?, emp_dept = ?, "
                                      "emp_degree = ?, emp_date_modified = ?, emp_rights = ? "
                                      "where empid = ?"),
                       typedValues() << DbDate(QDate::currentDate()) << place << editedId_);
    tx.commit();
    return Outcome::Written;
}

void EmployeesScreen::remove()
{
    // With no picked employee, Delete only resets the form.
    if (deleteId_ != 0) {
        // A referenced employee is left untouched and the form is kept as it is.
        if (RefuseDeleteWhileReferenced(QStringLiteral("employee"), QStringLiteral("employees"), deleteId_))
            return;
        DeleteRecord(deleteId_, QStringLiteral("employees"), QStringLiteral("empId"));
        deleteId_ = 0;
    }
    clearForm();
}

SearchCriteria EmployeesScreen::enteredCriteria() const
{
    SearchCriteria criteria;
    criteria.containsName(QStringLiteral("employees.emp_firstname"), QStringLiteral("employees.emp_lastname"),
                          searchName_->text());
    criteria.chosen(QStringLiteral("employees.emp_designation"), SelectedCode(searchDesignation_));
    criteria.chosen(QStringLiteral("employees.emp_dept"), SelectedCode(searchSpeciality_));
    return criteria;
}

void EmployeesScreen::search()
{
    // The criteria are kept, so Print reproduces exactly what the grid shows until the form is
    // cleared.
    listed_ = enteredCriteria();
    loadList(listed_.sqlFilter());
    sayWhenEmpty(grid_, QStringLiteral("No search result found"));
}

void EmployeesScreen::print()
{
    PrintReport(8, SelectionFormula(listed_));
}

TOVRA_REGISTER_SCREEN(frm_employees, EmployeesScreen)

}  // namespace tovra
