/*
 * Runs the expense entry screen. It has fields for one expense, a category tree that drops down
 * under either the entry or the search category field, an account panel that splits the total over
 * employees, and a grid of the period's expenses with their sums. reset clears the entry, reloads
 * today's list and refills every lookup. Picking a grid row loads that expense for Edit or Delete,
 * and Add turns Save back on. Save, Edit and Delete call StoreExpense, UpdateExpense and
 * DeleteExpense and then reset. The last search is kept in listed_, so the grid, its totals and
 * the print all select the same expenses.
 */
#include "expenses/expenses_screen.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/lookups.h"
#include "expenses/account_panel.h"
#include "expenses/expense_record.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/category_tree.h"
#include "ui/date_range.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace tovra {
namespace {

// The entry and search combos for modes and statuses share these lookups; each row gives a code
// and a name.
const QString kModes = QStringLiteral("select modeid as code, mode as name from payment_modes order by mode");
const QString kStatuses = QStringLiteral(
    "select payment_statusid as code, payment_status as name from payment_status order by payment_status");

/// Every listed expense with the names of its category, mode and status; an expense whose
/// category, mode or status row is missing is not listed. The search conditions name its
/// columns.
QString ListedExpenses()
{
    // The inner joins leave out any expense whose category, mode or status row is missing. %1
    // becomes ExpenseTotalSql over alias a, so exp_total here is the amount ExpenseTotal gives for
    // the typed entry.
    return QStringLiteral("select a.expid, a.exp_category, a.exp_mode, a.exp_status, a.exp_date, b.exp_name, "
                          "a.exp_details, a.exp_quantity, a.exp_price, %1 as exp_total, c.mode, a.exp_supplier, "
                          "e.payment_status, a.exp_madeby "
                          "from expenses a, expense_category b, payment_modes c, payment_status e "
                          "where a.exp_category = b.exp_catid and a.exp_mode = c.modeid "
                          "and a.exp_status = e.payment_statusid")
        .arg(ExpenseTotalSql(QStringLiteral("a")));
}

/// The listed expenses of the period that meet the filter, as a `from ... where` tail.
QString ListedTail(const SqlFilter& filter)
{
    // Wrapping the join as the subquery listed lets the date bounds, the filter conditions and the
    // sums name exp_total and the other aliased columns directly. The two date placeholders come
    // first, and filter.conditions is appended after them.
    return QStringLiteral(" from (%1) listed where exp_date >= ? and exp_date <= ?").arg(ListedExpenses()) +
           filter.conditions;
}

QVariantList ListedBinds(const QDate& from, const QDate& to, const SqlFilter& filter)
{
    // The bind order follows the placeholders of ListedTail: from, then to, then the filter's own
    // values. With another order the dates would be compared against filter values.
    return QVariantList{DbDate(from), DbDate(to)} << filter.binds;
}

// A bare down-arrow button; the caller connects its click.
QToolButton* DownButton(const QString& objectName, QWidget* parent)
{
    auto* down = new QToolButton(parent);
    down->setObjectName(objectName);
    down->setArrowType(Qt::DownArrow);
    return down;
}

/// A field with its drop-down button beside it, as one control.
QWidget* FieldWithButton(QWidget* field, QWidget* button)
{
    // The wrapper takes the field's parent, and zero margins and spacing keep the button flush
    // against the field.
    auto* both = new QWidget(field->parentWidget());
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(field);
    row->addWidget(button);
    return both;
}

}  // namespace

ExpensesScreen::ExpensesScreen() : EntryScreen(QStringLiteral("Expenses"))
{
    category_ = textBox(QStringLiteral("txt_Category"), {.maxLength = 200});
    category_->setReadOnly(true);
    down_ = DownButton(QStringLiteral("cmd_down"), this);
    // Both category fields share dropDown_. toggleDropDown records which field it serves, so
    // categoryChosen writes the pick back to the right one.
    on(down_, &QToolButton::clicked, [this] { toggleDropDown(category_); });
    units_ = textBox(QStringLiteral("txt_Unit"), {.maxLength = 15, .keys = KeyKind::Decimal, .selectOnFocus = true});
    unitPrice_ = textBox(QStringLiteral("txt_UnitPrice"), {.maxLength = 15, .selectOnFocus = true});
    for (QLineEdit* box : {units_, unitPrice_}) {
        box->setAlignment(Qt::AlignRight);
        // Every keystroke in units or unit price recomputes the total, which also updates the
        // account panel and the buttons.
        on(box, &QLineEdit::textChanged, [this] { recomputeTotal(); });
    }
    total_ = textBox(QStringLiteral("txt_Total"));
    total_->setReadOnly(true);
    total_->setEnabled(false);
    total_->setAlignment(Qt::AlignRight);
    description_ = textBox(QStringLiteral("txt_Description"), {.maxLength = 200});
    // fieldsComplete needs a non-blank description, so each change of its text refreshes the
    // buttons.
    on(description_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    supplier_ = textBox(QStringLiteral("txt_Supplier"), {.maxLength = 100});
    mode_ = dropDown(QStringLiteral("cmb_Mode"));
    status_ = dropDown(QStringLiteral("cmb_Status"));
    // Mode and status take part in fieldsComplete, so a change in either refreshes the buttons.
    for (QComboBox* combo : {mode_, status_})
        on(combo, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    date_ = NewDatePicker(QStringLiteral("dtp_ExpDate"), this);
    accountOf_ = textBox(QStringLiteral("txt_AccountOf"));
    accountOf_->setReadOnly(true);
    accountOf_->setEnabled(false);
    auto* accountButton = DownButton(QStringLiteral("cmd_AccountOf"), this);

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &ExpensesScreen::add);
    modify_ = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &ExpensesScreen::edit);
    save_ = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &ExpensesScreen::save);
    delete_ = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &ExpensesScreen::remove);
    setModeButtons({save_}, {modify_, delete_});

    auto* searchFrame = new QGroupBox(QStringLiteral("Search"), this);
    searchCategory_ = textBox(QStringLiteral("txt_s_Category"), {.maxLength = 200});
    // A typed text names no category: only a pick from the tree filters.
    connect(searchCategory_, &QLineEdit::textEdited, this, [this] { searchCategoryId_ = 0; });
    searchDown_ = DownButton(QStringLiteral("s_cmd_down"), searchFrame);
    on(searchDown_, &QToolButton::clicked, [this] { toggleDropDown(searchCategory_); });
    searchMode_ = dropDown(QStringLiteral("cmb_s_Mode"));
    searchStatus_ = dropDown(QStringLiteral("cmb_s_Status"));
    searchMadeBy_ = dropDown(QStringLiteral("cmb_s_MadeBy"));
    // The made-by combo stays hidden, yet reset still fills it and enteredCriteria still reads it.
    searchMadeBy_->hide();
    searchText_ = textBox(QStringLiteral("txt_s_SearchString"), {.maxLength = 200});
    searchFrom_ = NewDatePicker(QStringLiteral("dtp_s_DateFrom"), searchFrame);
    searchTo_ = NewDatePicker(QStringLiteral("dtp_s_DateTo"), searchFrame);
    KeepDateOrder(searchFrom_, searchTo_);
    auto* searchButton = button(QStringLiteral("cmd_search"), QStringLiteral("Search"), &ExpensesScreen::search);
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &ExpensesScreen::print);

    // A row chosen in the grid goes to pick, which loads it into the entry fields.
    grid_ = grid(QStringLiteral("grd_Expenses"), [this](int row) { pick(row); });
    grid_->setMinimumSize(900, 220);
    totalAmount_ = textBox(QStringLiteral("txt_TotalAmount"));
    totalAmount_->setReadOnly(true);
    totalAmount_->setAlignment(Qt::AlignRight);
    totalQuantity_ = textBox(QStringLiteral("txt_TotalQuantity"));
    totalQuantity_->setReadOnly(true);
    // showListTotals keeps the quantity total up to date, but the box stays hidden.
    totalQuantity_->hide();

    // The account panel and the category tree drop down over the screen, under their field.
    accountPanel_ = new AccountPanel(this);
    accountPanel_->hide();
    connect(accountPanel_, &AccountPanel::charged, this,
            [this](bool settled) { Guarded([&] { charged(settled); }); });
    on(accountButton, &QToolButton::clicked, [this] {
        // A second click on the button closes the open panel.
        if (accountPanel_->isVisible())
            return accountPanel_->hide();
        const QPoint below = accountOf_->mapTo(this, QPoint(0, accountOf_->height()));
        // The panel is placed just under Account Of and is at least 440 wide. A 300-pixel field
        // gives max(420, 440) = 440, and a 400-pixel field gives 520. The height is fixed at 260.
        accountPanel_->setGeometry(below.x(), below.y(), std::max(accountOf_->width() + 120, 440), 260);
        accountPanel_->raise();
        accountPanel_->show();
    });
    dropDown_ = NewCategoryTree(QStringLiteral("trv_dropdown"), this);
    dropDown_->hide();
    // A click on any node of the tree counts as the choice, for whichever field the tree was
    // opened under.
    connect(dropDown_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { Guarded([&] { categoryChosen(node); }); });

    auto* entry = new QGridLayout;
    const auto field = [&](int row, int column, QWidget* caption, QWidget* control) {
        entry->addWidget(caption, row, column);
        entry->addWidget(control, row, column + 1);
    };
    // Every entry caption except Supplier's goes through requiredCaption.
    const auto required = [this](const char* caption) { return requiredCaption(QString::fromLatin1(caption)); };
    field(0, 0, required("Category"), FieldWithButton(category_, down_));
    field(1, 0, required("Units"), units_);
    field(2, 0, required("Unit Price"), unitPrice_);
    field(3, 0, required("Total"), total_);
    field(4, 0, required("Account Of"), FieldWithButton(accountOf_, accountButton));
    field(0, 2, required("Description"), description_);
    field(1, 2, new QLabel(QStringLiteral("Supplier"), this), supplier_);
    field(2, 2, required("Payment Mode"), mode_);
    field(3, 2, required("Date"), date_);
    field(4, 2, required("Status"), status_);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {add, modify_, save_, delete_})
        buttons->addWidget(b);

    auto* searchFields = new QGridLayout(searchFrame);
    searchFields->addWidget(new QLabel(QStringLiteral("Category"), searchFrame), 0, 0);
    searchFields->addWidget(FieldWithButton(searchCategory_, searchDown_), 0, 1);
    searchFields->addWidget(new QLabel(QStringLiteral("Payment Mode"), searchFrame), 0, 2);
    searchFields->addWidget(searchMode_, 0, 3);
    searchFields->addWidget(new QLabel(QStringLiteral("Status"), searchFrame), 0, 4);
    searchFields->addWidget(searchStatus_, 0, 5);
    searchFields->addWidget(new QLabel(QStringLiteral("Search by Description or Supplier"), searchFrame), 1, 0, 1, 2);
    searchFields->addWidget(searchText_, 1, 2, 1, 4);
    searchFields->addWidget(new QLabel(QStringLiteral("Date from"), searchFrame), 0, 6);
    searchFields->addWidget(searchFrom_, 0, 7);
    searchFields->addWidget(new QLabel(QStringLiteral("Date to"), searchFrame), 1, 6);
    searchFields->addWidget(searchTo_, 1, 7);
    searchFields->addWidget(searchButton, 0, 8);
    searchFields->addWidget(printButton, 1, 8);
    searchFields->setColumnStretch(1, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    totals->addWidget(totalAmount_);
    totals->addWidget(totalQuantity_);

    auto* layout = new QVBoxLayout;
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(searchFrame);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    setScreenLayout(layout);

    // reset fills the combos, the tree and today's list, so a new screen opens in Add mode with
    // its lookups loaded.
    Guarded([this] { reset(); });
}

bool ExpensesScreen::fieldsComplete() const
{
    // Units and unit price count only through entryTotal_, which must be above zero. The panel's
    // balance must be zero, which the refusal in save words as charging the whole total to the
    // employees. Example: 2 units at 12.50 give 25.00, so shares of 15.00 and 10.00 are needed.
    return categoryId_ > 0 && entryTotal_ > Money() && !description_->text().trimmed().isEmpty() &&
           SelectedCode(mode_) > 0 && SelectedCode(status_) > 0 && accountPanel_->balance().isZero();
}

void ExpensesScreen::reset()
{
    {
        // The guard covers the whole refill; disableModeButtons runs only after the guard has
        // ended.
        const Loading quiet(*this);
        editedId_ = 0;
        // The search dates and listed_ both go back to today with no criteria, so the grid, its
        // totals and a print made now all show today's expenses.
        SetDateRange(searchFrom_, searchTo_, QDate::currentDate(), QDate::currentDate());
        listed_ = {SearchCriteria(), QDate::currentDate(), QDate::currentDate()};
        loadList(listed_);
        categoryId_ = 0;
        category_->clear();
        description_->clear();
        units_->clear();
        unitPrice_->clear();
        supplier_->clear();
        FillCombo(mode_, kModes, {}, QStringLiteral("Select"));
        FillCombo(searchMode_, kModes, {}, QStringLiteral("All"));
        date_->setDate(QDate::currentDate());
        FillCombo(searchMadeBy_, kDoctorsLookup, {}, QStringLiteral("All"));
        FillCombo(status_, kStatuses, {}, QStringLiteral("Select"));
        FillCombo(searchStatus_, kStatuses, {}, QStringLiteral("All"));
        // The tree is refilled on each reset and then hidden, so a drop-down left open is closed.
        FillCategoryTree(dropDown_);
        dropDown_->hide();
        // fill(0) loads the panel for no expense, in the same way pick loads it for the picked id.
        accountPanel_->fill(0);
        accountPanel_->hide();
        accountOf_->clear();
        // This runs after units and price are cleared, so UnitsValue gives 0 and entryTotal_ and
        // the panel's total both go back to zero.
        recomputeTotal();
        setMode(Mode::Add);
    }
    disableModeButtons();
}

void ExpensesScreen::add()
{
    reset();
    // reset leaves the mode buttons disabled and only Save comes back on. save itself refuses an
    // incomplete entry.
    save_->setEnabled(true);
}

void ExpensesScreen::loadList(const Listed& listed)
{
    const SqlFilter filter = listed.criteria.sqlFilter();
    const QVariantList binds = ListedBinds(listed.from, listed.to, filter);
    // The four id columns get width 0 in the widths list, and pick reads them back by name. The
    // newest expenses come first, and ties go to the higher id.
    FillGrid(grid_,
             {QStringLiteral("select expid as \"ExpId\", exp_category as \"CategoryId\", exp_mode as \"ModeId\", "
                             "exp_status as \"StatusId\", exp_date as \"Date\", exp_name as \"Category\", "
                             "exp_details as \"Description\", exp_quantity as \"Quantity\", exp_price as \"Price\", "
                             "exp_total as \"Total\", mode as \"Mode\", exp_supplier as \"Supplier\", "
                             "payment_status as \"Status\"") +
                  ListedTail(filter) + QStringLiteral(" order by exp_date desc, expid desc"),
              binds,
              QStringLiteral("No|ExpId|CategoryId|ModeId|StatusId|Date|Category|Description|Quantity|Price|Total|"
                             "Mode|Supplier|Status"),
              QStringLiteral("500|0|0|0|0|1500|1500|1500|1000|1000|2000|1000|1500|1000"),
              {{QStringLiteral("Date"), CellFormat::Date},
               {QStringLiteral("Price"), CellFormat::Amount},
               {QStringLiteral("Total"), CellFormat::Amount}}});
    // The sums use the same tail and binds as the grid, so they cover exactly its rows.
    showListTotals(listed);
}

void ExpensesScreen::showListTotals(const Listed& listed)
{
    const SqlFilter filter = listed.criteria.sqlFilter();
    QSqlQuery sums = DbConnection::exec(QStringLiteral("select sum(exp_total), sum(exp_quantity)") + ListedTail(filter),
                                        ListedBinds(listed.from, listed.to, filter));
    // An aggregate without group by yields one row even when nothing matches, so next() always
    // lands on it.
    sums.next();
    totalAmount_->setText(Money::fromDb(sums.value(0)).formatted());
    // The quantity sum is rounded to hundredths through cents and shown like an amount. For
    // example, 2.5 + 1.333 becomes 383 cents, formatted as Money.
    totalQuantity_->setText(Money::fromCents(std::llround(sums.value(1).toDouble() * 100)).formatted());
}

void ExpensesScreen::toggleDropDown(QLineEdit* field)
{
    // Clicking the same field's button again hides the tree; the other field's button moves the
    // tree under that field instead.
    if (dropDown_->isVisible() && served_ == field) {
        dropDown_->hide();
        return;
    }
    served_ = field;
    const QPoint below = field->mapTo(this, QPoint(0, field->height()));
    // The width is the field's plus 24, with at least 260. A 200-pixel field gives 260 and a
    // 300-pixel field gives 324. The height is 220.
    dropDown_->setGeometry(below.x(), below.y(), std::max(field->width() + 24, 260), 220);
    dropDown_->raise();
    dropDown_->show();
}

void ExpensesScreen::categoryChosen(QTreeWidgetItem* node)
{
    // The name comes from the node's first column and the id from CategoryId.
    if (served_ == searchCategory_) {
        searchCategory_->setText(node->text(0));
        searchCategoryId_ = CategoryId(node);
    } else {
        category_->setText(node->text(0));
        categoryId_ = CategoryId(node);
    }
    dropDown_->hide();
    refreshButtons();
}

void ExpensesScreen::pick(int row)
{
    // QVariant reads a missing or non-numeric cell as 0, so such rows load nothing.
    const qint64 id = grid_->value(row, QStringLiteral("ExpId")).toLongLong();
    if (id <= 0)
        return;
    {
        const Loading quiet(*this);
        // Everything is loaded inside the guard; the buttons below are set only after it has
        // ended.
        setMode(Mode::Edit);
        editedId_ = id;
        categoryId_ = grid_->value(row, QStringLiteral("CategoryId")).toLongLong();
        category_->setText(grid_->value(row, QStringLiteral("Category")).toString());
        description_->setText(grid_->value(row, QStringLiteral("Description")).toString());
        // 'g' with 15 significant digits gives the shortest form, so 2.5 shows as 2.5 and not
        // 2.500000.
        units_->setText(QString::number(grid_->value(row, QStringLiteral("Quantity")).toDouble(), 'g', 15));
        unitPrice_->setText(Money::fromDb(grid_->value(row, QStringLiteral("Price"))).formatted());
        supplier_->setText(grid_->value(row, QStringLiteral("Supplier")).toString());
        SelectComboItem(mode_, grid_->value(row, QStringLiteral("ModeId")).toLongLong());
        date_->setDate(DateFromDb(grid_->value(row, QStringLiteral("Date"))));
        // fill(id) loads the stored shares first. recomputeTotal then gives the panel this
        // expense's total, and only after that is Account Of read from the panel.
        accountPanel_->fill(id);
        accountPanel_->hide();
        recomputeTotal();
        accountOf_->setText(accountPanel_->accountOf());
        SelectComboItem(status_, grid_->value(row, QStringLiteral("StatusId")).toLongLong());
    }
    // Save stays off for a picked row, so the row cannot be stored again as a new expense. Edit
    // and Delete act on editedId_.
    save_->setEnabled(false);
    modify_->setEnabled(true);
    delete_->setEnabled(true);
}

void ExpensesScreen::recomputeTotal()
{
    // UnitsValue takes the leading number ("2.5 kg" gives 2.5), and ExpenseTotal rounds to the
    // cent. For example, 2.5 units at 12.50 give 31.25.
    entryTotal_ = ExpenseTotal(UnitsValue(units_->text()), Money::parse(unitPrice_->text()));
    total_->setText(entryTotal_.formatted());
    // The panel gets the new total on every change, so its balance, and with it fieldsComplete,
    // follows what is typed.
    accountPanel_->setTotal(entryTotal_);
    refreshButtons();
}

void ExpensesScreen::charged(bool settled)
{
    // When settled, Account Of shows the panel's text and the panel closes. Otherwise the panel
    // stays open and only the buttons are refreshed.
    if (settled) {
        accountOf_->setText(accountPanel_->accountOf());
        accountPanel_->hide();
    }
    refreshButtons();
}

ExpenseEntry ExpensesScreen::typedEntry() const
{
    // Units and price are parsed again, as in recomputeTotal, and the shares are taken from the
    // panel as they stand.
    return {.category = categoryId_,
            .details = description_->text(),
            .quantity = UnitsValue(units_->text()),
            .unitPrice = Money::parse(unitPrice_->text()),
            .mode = SelectedCode(mode_),
            .date = date_->date(),
            .status = SelectedCode(status_),
            .supplier = supplier_->text(),
            .shares = accountPanel_->shares()};
}

void ExpensesScreen::save()
{
    // Add enables Save before anything is typed: an incomplete expense is not stored.
    if (!fieldsComplete()) {
        refuse(category_, QStringLiteral("Please fill in every field marked *, and charge the whole total "
                                         "to the employees under Account Of"));
        return;
    }
    // StoreExpense throws DbError on failure. The message and reset are then skipped, and the
    // typed entry stays on screen.
    StoreExpense(typedEntry());
    prompts().information(QStringLiteral("Stored Successfully!!!"));
    reset();
}

void ExpensesScreen::edit()
{
    // Unlike save, an incomplete entry returns here without any message.
    if (editedId_ <= 0 || !fieldsComplete())
        return;
    // A false result means another PC deleted the expense meanwhile and nothing was written. reset
    // reloads the list before the message is shown.
    if (!UpdateExpense(editedId_, typedEntry())) {
        reset();
        return SayDeletedMeanwhile();
    }
    prompts().information(QStringLiteral("Edited Successfully!!!"));
    reset();
}

void ExpensesScreen::remove()
{
    // Nothing happens when no expense is picked or the question is declined.
    if (editedId_ <= 0 || !prompts().question(QStringLiteral("Are you sure to delete?")))
        return;
    // A false result means the row was already gone; as in edit, the screen is reset before saying
    // so.
    const bool deleted = DeleteExpense(editedId_);
    if (!deleted) {
        reset();
        return SayDeletedMeanwhile();
    }
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
    reset();
}

SearchCriteria ExpensesScreen::enteredCriteria() const
{
    SearchCriteria criteria;
    // A picked category filters on itself and on every category below it. For example, a parent 3
    // with children 7 and 9 gives the list {3, 7, 9}.
    if (searchCategoryId_ > 0)
        criteria.oneOf(QStringLiteral("expenses.exp_category"), CategoryAndDescendants(searchCategoryId_));
    // The print leaves the typed text out: it selects the period's expenses of the category,
    // mode and status.
    criteria.contains({QStringLiteral("expenses.exp_details"), QStringLiteral("expenses.exp_supplier")},
                      searchText_->text(), SearchCriteria::Reach::ListOnly);
    // Mode, status and made-by are passed with whatever code is selected, the hidden made-by combo
    // included.
    criteria.chosen(QStringLiteral("expenses.exp_mode"), SelectedCode(searchMode_));
    criteria.chosen(QStringLiteral("expenses.exp_status"), SelectedCode(searchStatus_));
    criteria.chosen(QStringLiteral("expenses.exp_madeby"), SelectedCode(searchMadeBy_));
    return criteria;
}

void ExpensesScreen::search()
{
    // The criteria and dates are kept in listed_, so print repeats this search even if the search
    // fields change afterwards.
    listed_ = {enteredCriteria(), searchFrom_->date(), searchTo_->date()};
    loadList(listed_);
    sayWhenEmpty(grid_, QStringLiteral("No Search Record Found!!!"));
}

void ExpensesScreen::print()
{
    const QString date = FormulaField(QStringLiteral("expenses.exp_date"));
    // The selection is report formula text: the two bounds on exp_date, ANDed with the formula
    // built from the kept criteria.
    PrintReport({.number = 10,
                 .selection = FormulaAnd({date + QStringLiteral(">=") + FormulaDate(listed_.from),
                                          date + QStringLiteral("<=") + FormulaDate(listed_.to),
                                          SelectionFormula(listed_.criteria)}),
                 .dateFromText = FormulaDateText(listed_.from),
                 .dateToText = FormulaDateText(listed_.to)});
}

TOVRA_REGISTER_SCREEN(frm_expenses, ExpensesScreen)

}  // namespace tovra
