/*
 * Shows one row per employee with the share of an expense charged to them, and keeps the balance
 * between the expense's total and those shares. Amounts are stored only as the formatted text of
 * the Amount cells; balance, accountOf and shares parse that text again on every call. A click
 * opens a line editor laid over the clicked row's Amount cell, and Enter writes its value back.
 * Both Enter and a double click refresh the balance field and emit charged. fill and setTotal may
 * come in either order, since each recomputes the balance from the rows and the total held at that
 * moment.
 */
#include "expenses/account_panel.h"

#include "data/db_connection.h"
#include "data/query_rows.h"
#include "ui/fill.h"
#include "ui/show_error.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tovra {
namespace {

// Indices of the list's columns, in the order of the header labels set in the constructor.
enum Column { kName = 0, kAmount = 1, kPrevAmount = 2 };

// Returned by accountOf as soon as a second employee with a positive amount is found.
const QString kSplitted = QStringLiteral("Splitted");

}  // namespace

AccountPanel::AccountPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fra_AccountOf"));
    setFrameShape(QFrame::StyledPanel);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lsv_AccountOf"));
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({QStringLiteral("Account Of"), QStringLiteral("Amount"), QStringLiteral("Prev Amount")});
    list_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    list_->setMinimumHeight(150);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { openEditor(row); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { Guarded([&] { chargeWhole(row); }); });

    // The editor is a child of the viewport, so the rectangle from visualItemRect can be used as
    // its geometry without any conversion.
    editor_ = new QLineEdit(list_->viewport());
    editor_->setObjectName(QStringLiteral("txt_Navigate"));
    editor_->setAlignment(Qt::AlignRight);
    InstallKeyFilter(editor_, KeyKind::Decimal);
    editor_->hide();
    connect(editor_, &QLineEdit::returnPressed, this, [this] { Guarded([this] { enterAmount(); }); });

    balance_ = new QLineEdit(this);
    balance_->setObjectName(QStringLiteral("txt_Balance"));
    balance_->setReadOnly(true);
    balance_->setAlignment(Qt::AlignRight);

    auto* balanceRow = new QFormLayout;
    balanceRow->addRow(QStringLiteral("Balance"), balance_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(balanceRow);
}

void AccountPanel::fill(qint64 expense)
{
    // The editor is hidden and edited_ is cleared before clear(), because clear() deletes every
    // row and edited_ would otherwise point at a deleted item.
    editor_->hide();
    edited_ = nullptr;
    list_->clear();
    // The left join keeps every employee, and those without a share for this expense get a null
    // amount and a blank cell; an expense id that matches no details, such as 0, leaves every cell
    // blank.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select empid, emp_firstname || ' ' || emp_lastname, expenses_amount from employees a "
                       "left join (select employee_id, expenses_amount from expenses_details where expenses_id = ?) b "
                       "on a.empid = b.employee_id order by emp_firstname, emp_lastname, empid"),
        {expense});
    for (const QSqlQuery& stored : QueryRows(query)) {
        auto* row = new QTreeWidgetItem(list_, {stored.value(1).toString()});
        // The employee id is kept in the name cell's user data and read back by shares().
        row->setData(kName, Qt::UserRole, stored.value(0).toLongLong());
        if (!stored.value(2).isNull())
            row->setText(kAmount, Money::fromDb(stored.value(2)).formatted());
        row->setTextAlignment(kAmount, Qt::AlignRight | Qt::AlignVCenter);
    }
    list_->resizeColumnToContents(kAmount);
    showBalance();
}

void AccountPanel::setTotal(Money total)
{
    total_ = total;
    showBalance();
}

Money AccountPanel::amountOf(const QTreeWidgetItem* row)
{
    return Money::parse(row->text(kAmount));
}

Money AccountPanel::balance() const
{
    Money balance = total_;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        balance -= amountOf(list_->topLevelItem(i));
    return balance;
}

// Rows at or below zero are skipped; with shares 0, 30 and 20 the 30 row sets the name and the 20
// row returns "Splitted" at once.
QString AccountPanel::accountOf() const
{
    QString name;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        if (amountOf(row) <= Money())
            continue;
        if (!name.isEmpty())
            return kSplitted;
        name = row->text(kName);
    }
    return name;
}

// Every row is returned, including blank and zero ones; InsertShares stores only amounts above
// zero.
QList<ExpenseShare> AccountPanel::shares() const
{
    QList<ExpenseShare> shares;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        shares.append({row->data(kName, Qt::UserRole).toLongLong(), amountOf(row)});
    }
    return shares;
}

void AccountPanel::openEditor(QTreeWidgetItem* row)
{
    // The cell is the clicked row's rectangle cut down to the Amount column; if any part of it
    // lies outside the viewport (scrolled away), no editor is shown.
    const QRect cell = list_->visualItemRect(row).intersected(
        QRect(list_->header()->sectionViewportPosition(kAmount), 0, list_->header()->sectionSize(kAmount),
              list_->viewport()->height()));
    if (!list_->viewport()->rect().contains(cell)) {
        editor_->hide();
        return;
    }
    edited_ = row;
    editor_->setGeometry(cell);
    // A zero amount opens an empty editor so a new value can be typed straight away; otherwise the
    // editor starts from the amount's plain form.
    editor_->setText(amountOf(row).isZero() ? QString() : amountOf(row).plain());
    editor_->show();
    editor_->raise();
    editor_->setFocus();
    editor_->selectAll();
}

void AccountPanel::enterAmount()
{
    // Enter does nothing when no row is being edited, for instance after fill or a double click
    // has closed the editor.
    if (!edited_)
        return;
    const QString typed = editor_->text().trimmed();
    // Empty input blanks the cell; anything else is parsed and reformatted, so the cell always
    // holds text that amountOf can read back.
    edited_->setText(kAmount, typed.isEmpty() ? QString() : Money::parse(typed).formatted());
    editor_->clear();
    editor_->hide();
    edited_ = nullptr;
    showBalance();
    emit charged(balance().isZero());
}

void AccountPanel::chargeWhole(QTreeWidgetItem* row)
{
    // A whole charge happens only while the balance equals the total, that is while the shares add
    // up to zero; with a total of 50.00 and nothing charged, the double-clicked row gets 50.00 and
    // the balance becomes 0.
    if (balance() != total_)
        return;
    editor_->hide();
    edited_ = nullptr;
    row->setText(kAmount, total_.formatted());
    showBalance();
    emit charged(balance().isZero());
}

void AccountPanel::showBalance()
{
    balance_->setText(balance().bare());
}

}  // namespace tovra
