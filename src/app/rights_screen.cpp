/*
 * Edits a user's login, password, discount and rights for an employee picked from a drop-down or
 * from the grid of stored rights. Picking an employee loads their rights row into the fields and
 * switches to Edit mode; an employee without a row stays in Add mode. Save inserts a row, and Edit
 * and Delete change the picked employee's row. Each write happens in a transaction that first
 * checks the row is still stored and that some user keeps the Masters right. Rights are kept as a
 * string with one '1' or '0' character per check box, in position order.
 */
#include "app/rights_screen.h"

#include "app/globals.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/keys.h"
#include "data/passwords.h"
#include "data/query_rows.h"
#include "data/schema.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace tovra {
namespace {

constexpr int kTextLength = 50;
constexpr int kDiscountLength = 8;
constexpr double kMaxDiscount = 100;

struct RightBox {
    const char* objectName;
    const char* caption;
};
/// One check box per position of the rights string, in position order.
constexpr RightBox kRightBoxes[kRightCount] = {
    {"chkMasters", "Masters"},           {"chkPatients", "Patients"},
    {"chkAppointments", "Appointments"}, {"chkInvoices", "Invoices"},
    {"chkDiscount", "Discount"},         {"chkExpenses", "Expenses"},
    {"chkReports", "Reports"},           {"chkReminder", "Reminder"},
    {"chkInvoiceDelete", "Delete Invoice"}, {"Check1", "Delete Patient"},
};

const QString kEmployees = QStringLiteral(
    "select empid as code, emp_firstname || ' ' || emp_lastname as name from employees "
    "order by emp_firstname, emp_lastname");

// The "Rights Id" column holds the empid; pickGridRow uses it to pick the employee in the
// drop-down.
const GridQuery kRightsList{
    QStringLiteral("select a.empid as \"Rights Id\", "
                   "b.emp_firstname || ' ' || b.emp_lastname as \"Employee Name\", "
                   "c.desig_name as \"Designation\", a.emp_login as \"Login\" "
                   "from rights a, employees b, designations c "
                   "where a.empid = b.empid and b.emp_designation = c.desigid "
                   "order by b.emp_firstname || ' ' || b.emp_lastname"),
    {},
    QStringLiteral("Sl|Rights Id|Employee Name|Designation|Login"),
    QStringLiteral("500|0|2700|2700|2700"),
    {}};

const QString kSelectName = QStringLiteral("Select Name");

/// The number at the start of the box's text, as far as it reads as one ("12.5" of
/// "12.5.1"); 0 for none.
double DiscountValue(const QString& text)
{
    // This always matches, possibly as an empty text: "12.5.1" gives 12.5, and "abc" gives an
    // empty match that converts to 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\d*(\\.\\d*)?"));
    return leadingNumber.match(text).captured().toDouble();
}

}  // namespace

RightsScreen::RightsScreen() : EntryScreen(QStringLiteral("Access Rights"))
{
    name_ = dropDown(QStringLiteral("cmbname"));
    on(name_, &QComboBox::currentIndexChanged, [this] { pickEmployee(); });

    designation_ = new QLineEdit(this);
    designation_->setObjectName(QStringLiteral("txtdesig"));
    designation_->setReadOnly(true);
    login_ = textBox(QStringLiteral("txtlogin"), {.maxLength = kTextLength});
    on(login_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    password_ = textBox(QStringLiteral("txtpassword"), {.maxLength = kTextLength});
    confirmation_ = textBox(QStringLiteral("txtconf"), {.maxLength = kTextLength});
    for (QLineEdit* box : {password_, confirmation_}) {
        box->setEchoMode(QLineEdit::Password);
        box->setToolTip(QStringLiteral("For a user who has a password, leave both boxes empty "
                                       "to keep it."));
    }
    discount_ = textBox(QStringLiteral("txtDiscount"), {.maxLength = kDiscountLength, .keys = KeyKind::Decimal});
    // The box stays locked until the Discount right is ticked; see discountTicked.
    discount_->setReadOnly(true);
    on(discount_, &QLineEdit::textChanged, [this] { discountChanged(); });

    auto* rightsFrame = new QGroupBox(QStringLiteral("Rights"), this);
    auto* rightsLayout = new QGridLayout(rightsFrame);
    for (int i = 0; i < kRightCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kRightBoxes[i].caption), rightsFrame);
        box->setObjectName(QString::fromLatin1(kRightBoxes[i].objectName));
        // Two columns: box i goes to row i / 2 and column i % 2, so Discount (i = 4) sits in row
        // 2, column 0.
        rightsLayout->addWidget(box, i / 2, i % 2);
        rights_.append(box);
    }
    connect(rights_[kRightDiscount - 1], &QCheckBox::toggled, this,
            [this](bool ticked) { discountTicked(ticked); });

    addButton_ = button(QStringLiteral("cmdadd"), QStringLiteral("Add"), &RightsScreen::add);
    auto* editButton = button(QStringLiteral("cmdedit"), QStringLiteral("Edit"), &RightsScreen::edit);
    saveButton_ = button(QStringLiteral("cmdsave"), QStringLiteral("Save"), &RightsScreen::save);
    auto* deleteButton =
        button(QStringLiteral("cmddelete"), QStringLiteral("Delete"), &RightsScreen::remove);
    setModeButtons({saveButton_}, {editButton, deleteButton});

    grid_ = grid(QStringLiteral("grd_Rights"), [this](int row) { pickGridRow(row); });

    auto* fields = new QGridLayout;
    fields->addWidget(requiredCaption(QStringLiteral("Employee Name")), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Designation"), this), 1, 0);
    fields->addWidget(designation_, 1, 1);
    fields->addWidget(requiredCaption(QStringLiteral("Login Name")), 2, 0);
    fields->addWidget(login_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 3, 0);
    fields->addWidget(password_, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 4, 0);
    fields->addWidget(confirmation_, 4, 1);
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(discount_);
    discountRow->addWidget(new QLabel(QStringLiteral("%"), this));
    discountRow->addStretch();
    fields->addWidget(new QLabel(QStringLiteral("Discount"), this), 5, 0);
    fields->addLayout(discountRow, 5, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton_, editButton, saveButton_, deleteButton})
        buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(rightsFrame);
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(grid_);
    grid_->setMinimumSize(640, 220);
    setScreenLayout(layout);

    Guarded([this] {
        FillCombo(name_, kEmployees, {}, QStringLiteral("Select"));
        reset();
    });
}

bool RightsScreen::fieldsComplete() const
{
    // Only the login counts here; the employee and password are checked by checkedEntry.
    return !login_->text().trimmed().isEmpty();
}

void RightsScreen::reset()
{
    {
        // While loading, discountChanged raises no prompt, and the signal blocker below keeps the
        // index change from running pickEmployee.
        const Loading loading(*this);
        FillGrid(grid_, kRightsList);
        const QSignalBlocker blocker(name_);
        name_->setCurrentIndex(name_->count() > 0 ? 0 : -1);
        designation_->clear();
        clearUserFields();
        setMode(Mode::Add);
    }
    // Runs after the loading scope, so only Add can be pressed until an employee or Add is chosen.
    disableModeButtons();
    addButton_->setEnabled(true);
}

void RightsScreen::clearUserFields()
{
    // rightsId_ 0 means no stored row is on screen. The empty rights string unticks every box, and
    // unticking Discount also clears and locks the discount box.
    rightsId_ = 0;
    loginBeforeEditing_.clear();
    login_->clear();
    password_->clear();
    confirmation_->clear();
    discount_->clear();
    showRights(QString());
}

void RightsScreen::pickEmployee()
{
    {
        const Loading loading(*this);
        clearUserFields();
        designation_->clear();
        setMode(Mode::Add);
        // A code of 0 means no employee is picked, so the screen stays cleared in Add mode.
        if (const qint64 empId = SelectedCode(name_))
            loadEmployee(empId);
    }
    refreshButtons();
}

void RightsScreen::loadEmployee(qint64 empId)
{
    designation_->setText(
        DbConnection::scalar(QStringLiteral("select desig_name from employees a, designations b "
                                            "where a.emp_designation = b.desigid and a.empid = ?"),
                             {empId})
            .toString());
    QSqlQuery row = DbConnection::exec(
        QStringLiteral("select rightsid, emp_login, emp_rights, emp_discount from rights "
                       "where empid = ?"),
        {empId});
    // An employee without a rights row keeps Add mode with only the designation shown.
    if (!NextRow(row))
        return;
    setMode(Mode::Edit);
    rightsId_ = row.value(0).toLongLong();
    loginBeforeEditing_ = row.value(1).toString();
    login_->setText(loginBeforeEditing_);
    // Ticking Discount here unlocks the discount box before it is filled; when the right is not
    // ticked, the stored discount is not shown.
    showRights(row.value(2).toString());
    if (rights_[kRightDiscount - 1]->isChecked())
        discount_->setText(QString::number(row.value(3).toDouble()));
}

void RightsScreen::pickGridRow(int row)
{
    {
        // Blocked so the combo change does not run pickEmployee; it is called once below instead.
        const QSignalBlocker blocker(name_);
        SelectComboItem(name_, grid_->value(row, QStringLiteral("Rights Id")).toLongLong());
    }
    pickEmployee();
}

void RightsScreen::add()
{
    reset();
    saveButton_->setEnabled(true);
}

// The checks run in this order, and the first failure refuses and gives nullopt: an employee must
// be picked, a login typed, and the two passwords must match. An empty password is accepted. The
// login must be unused by rows of other employees, ownEmpId excluded. save passes 0, so any
// existing row with that login counts.
std::optional<RightsScreen::Entry> RightsScreen::checkedEntry(qint64 ownEmpId)
{
    Entry entry;
    entry.rights = rightsString();
    entry.empId = SelectedCode(name_);
    if (entry.empId == 0) {
        refuse(name_, kSelectName);
        return std::nullopt;
    }
    entry.login = login_->text().trimmed();
    if (entry.login.isEmpty()) {
        refuseWithWarning(login_, QStringLiteral("Type a valid login name!!!"));
        return std::nullopt;
    }
    entry.password = password_->text().trimmed();
    if (entry.password != confirmation_->text().trimmed()) {
        refuse(confirmation_, QStringLiteral("Confirm password; Both must be same"));
        return std::nullopt;
    }
    const bool loginTaken =
        DbConnection::scalar(
            QStringLiteral("select count(*) from rights where emp_login = ? and empid <> ?"),
            {entry.login, ownEmpId})
            .toLongLong() > 0;
    if (loginTaken) {
        refuseWithWarning(login_, QStringLiteral("The login name already exists!!!"));
        return std::nullopt;
    }
    entry.discount = DiscountValue(discount_->text());
    return entry;
}

// True when the new rights drop Masters and no other employee's row has '1' at position 1. For
// example, if only the admin holds Masters, editing the admin to "0111111111", or deleting the
// admin (empty rights), gives true.
bool RightsScreen::locksOutMasters(qint64 empId, const QString& newRights)
{
    if (newRights.startsWith(u'1'))
        return false;
    const bool othersHoldMasters =
        DbConnection::scalar(QStringLiteral("select count(*) from rights where empid <> ? "
                                            "and substr(emp_rights, ?, 1) = ?"),
                             {empId, int(kRightMasters), QStringLiteral("1")})
            .toLongLong() > 0;
    return !othersHoldMasters;
}

void RightsScreen::refuseMastersLockOut()
{
    refuse(rights_[kRightMasters - 1], QStringLiteral("At least one user must keep the \"Masters\" right: "
                                                      "without it nobody could manage the users any more."));
}

void RightsScreen::save()
{
    const auto entry = checkedEntry(0);
    if (!entry)
        return;
    // Hashing is slow on purpose; it is done before the write lock is taken.
    const QString passwordHash = HashPassword(entry->password);
    // The decision is taken under the write lock; the refusal is shown once it is released.
    bool locksOut = false;
    {
        Transaction transaction;
        locksOut = locksOutMasters(entry->empId, entry->rights);
        if (!locksOut) {
            DbConnection::exec(QStringLiteral("insert into rights(rightsid, empid, emp_login, emp_password, "
                                              "emp_discount, emp_rights) values(?, ?, ?, ?, ?, ?)"),
                               {NextId(QStringLiteral("rights"), QStringLiteral("rightsid")), entry->empId,
                                entry->login, passwordHash, entry->discount, entry->rights});
            transaction.commit();
        }
    }
    if (locksOut)
        return refuseMastersLockOut();
    prompts().warning(QStringLiteral("Employee Rights Saved"));
    reset();
}

void RightsScreen::edit()
{
    const qint64 empId = SelectedCode(name_);
    const auto entry = checkedEntry(empId);
    if (!entry)
        return;
    // A null string value makes coalesce keep the stored hash, so empty password boxes keep the
    // password.
    const QVariant passwordHash = entry->password.isEmpty()
                                      ? QVariant(QMetaType::fromType<QString>())
                                      : QVariant(HashPassword(entry->password));
    Outcome outcome = Outcome::Written;
    {
        Transaction transaction;
        // Rechecked under the transaction, because another user may have deleted the row since it
        // was loaded.
        if (!RowStillStored(QStringLiteral("rights"), QStringLiteral("empid"), empId))
            outcome = Outcome::DeletedMeanwhile;
        else if (locksOutMasters(empId, entry->rights))
            outcome = Outcome::LocksOutMasters;
        else {
            // The default administrator has been looked after: stop presetting the login screen.
            if (loginBeforeEditing_.trimmed().compare(kDefaultAdministratorLogin, Qt::CaseInsensitive) == 0)
                WriteSetting(kSettingLoginPresetsChanged, QStringLiteral("1"));
            DbConnection::exec(
                QStringLiteral("update rights set emp_login = ?, emp_password = coalesce(?, emp_password), "
                               "emp_discount = ?, emp_rights = ? where empid = ?"),
                {entry->login, passwordHash, entry->discount, entry->rights, empId});
            transaction.commit();
        }
    }
    if (!saidWritten(outcome))
        return;
    // New rights apply from the next login; the discount limit at once.
    if (rightsId_ == Session.CurrentRightsId)
        Session.DiscountLimit = DiscountLimitFrom(entry->discount);
    prompts().warning(QStringLiteral("Employee Rights updated"));
    reset();
}

void RightsScreen::remove()
{
    const qint64 empId = SelectedCode(name_);
    if (empId == 0) {
        prompts().information(kSelectName);
        return;
    }
    if (!prompts().question(QStringLiteral("Are you Sure you want to delete rights...?"),
                            QStringLiteral("Confirmation")))
        return;
    Outcome outcome = Outcome::Written;
    {
        Transaction transaction;
        if (!RowStillStored(QStringLiteral("rights"), QStringLiteral("empid"), empId))
            outcome = Outcome::DeletedMeanwhile;
        else if (locksOutMasters(empId, QString()))
            outcome = Outcome::LocksOutMasters;
        else {
            DbConnection::exec(QStringLiteral("delete from rights where empid = ?"), {empId});
            transaction.commit();
        }
    }
    if (!saidWritten(outcome))
        return;
    prompts().warning(QStringLiteral("Employee Rights Deleted"));
    reset();
}

// Reports a write that did not happen and returns false. A row deleted meanwhile also resets the
// screen, while a lock-out keeps the entry for correcting.
bool RightsScreen::saidWritten(Outcome outcome)
{
    switch (outcome) {
    case Outcome::DeletedMeanwhile:
        SayDeletedMeanwhile();
        reset();
        return false;
    case Outcome::LocksOutMasters:
        refuseMastersLockOut();
        return false;
    case Outcome::Written:
        break;
    }
    return true;
}

void RightsScreen::discountTicked(bool ticked)
{
    // Unticking empties the discount, so an unticked Discount right saves DiscountValue("") = 0.
    if (!ticked)
        discount_->clear();
    discount_->setReadOnly(!ticked);
}

void RightsScreen::discountChanged()
{
    // For example, typing "150" gives the message and sets "100". The textChanged from that
    // setText passes the test and returns.
    if (loading() || DiscountValue(discount_->text()) <= kMaxDiscount)
        return;
    prompts().information(QStringLiteral("The percentage value should not exceed to 100"));
    discount_->setText(QString::number(kMaxDiscount));
    discount_->setFocus();
}

QString RightsScreen::rightsString() const
{
    // One character per box, for example Masters and Reports ticked gives "1000001000".
    QString rights;
    for (const QCheckBox* box : rights_)
        rights += box->isChecked() ? u'1' : u'0';
    return rights;
}

void RightsScreen::showRights(const QString& rights)
{
    for (int i = 0; i < rights_.size(); ++i)
        rights_[i]->setChecked(i < rights.size() && rights.at(i) == u'1');
}

// Registers the screen under the name frmrights.
TOVRA_REGISTER_SCREEN(frmrights, RightsScreen)

}  // namespace tovra
