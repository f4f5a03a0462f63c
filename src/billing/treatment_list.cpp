/*
 * Shows a checkable list of treatments in which each row keeps its treatment id, quantity and unit
 * price as item data beside the shown text, so `tickedLines` reads exact values back without
 * parsing text. `fill` rebuilds the rows, and one line edit floats over a cell of a ticked row,
 * first for the quantity, then for the price. `filling_` is set around each change the code makes
 * itself, so the `itemChanged` handler passes those changes over. `edited_` and `editedColumn_`
 * tell which cell the floating editor belongs to, and `closeEditor` clears them.
 */
#include "billing/treatment_list.h"

#include "data/input_rules.h"
#include "ui/fill.h"
#include "ui/show_error.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>

namespace tovra {
namespace {

// Each raw value is set on, and read back from, one column: the id on the name column, the
// quantity on the quantity column, the price in cents on the amount column.
constexpr int kTreatmentRole = Qt::UserRole;
constexpr int kQuantityRole = Qt::UserRole + 1;
constexpr int kPriceRole = Qt::UserRole + 2;

/// The leading number of a typed quantity ("2.5" or "2."), 0 when it starts with none.
double LeadingNumber(const QString& typed)
{
    // Optional leading spaces, then digits with an optional dot and fraction, or a dot with
    // digits; anything after the number is ignored. For example "2.5x" gives 2.5, ".5" gives 0.5
    // and "x2" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(typed);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

QString QuantityText(double quantity)
{
    // Twelve significant digits with no trailing zeros, so 1.0 shows as "1" and 2.5 as "2.5".
    return QString::number(quantity, 'g', 12);
}

}  // namespace

TreatmentList::TreatmentList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lsv_Treatments"));
    setHeaderLabels({QStringLiteral("Treatment"), QStringLiteral("Qty"), QStringLiteral("Amount")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    header()->resizeSection(kQuantity, 60);
    header()->resizeSection(kAmount, 100);

    // A child of the viewport, because `visualRect` gives viewport coordinates and so places the
    // editor straight over the cell.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("txt_ListEdit"));
    editor_->hide();
    InstallKeyFilter(editor_, KeyKind::Decimal);
    connect(editor_, &QLineEdit::returnPressed, this, [this] { Guarded([this] { editorEntered(); }); });
    // `itemChanged` also fires for the `setData` and `setText` calls made here; `ticked` drops
    // those through `filling_` and the column check.
    connect(this, &QTreeWidget::itemChanged, this, &TreatmentList::ticked);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { clicked(item); });
}

void TreatmentList::fill(const QList<OfferedTreatment>& offered, const QList<InvoiceLineEntry>& invoiceLines)
{
    // Closed before `clear` deletes the items, so that `edited_` does not point at a deleted row.
    closeEditor();
    filling_ = true;
    clear();
    // A working copy of the stored lines: each one matched to an offered treatment is erased, so
    // it is used once. If A and B are offered and the lines are B and C, A shows unticked, B
    // ticked at its stored quantity and price, and C is appended ticked.
    QList<InvoiceLineEntry> unplaced = invoiceLines;
    for (const OfferedTreatment& treatment : offered) {
        const auto line = std::find_if(unplaced.begin(), unplaced.end(), [&](const InvoiceLineEntry& stored) {
            return stored.treatment == treatment.treatment;
        });
        if (line == unplaced.end()) {
            addItem(treatment.treatment, treatment.name, 0, treatment.price, false);
        } else {
            addItem(treatment.treatment, treatment.name, line->quantity, line->price, true);
            unplaced.erase(line);
        }
    }
    for (const InvoiceLineEntry& line : unplaced)
        addItem(line.treatment, TreatmentName(line.treatment), line.quantity, line.price, true);
    filling_ = false;
}

void TreatmentList::addItem(qint64 treatment, const QString& name, double quantity, Money price, bool isTicked)
{
    auto* item = new QTreeWidgetItem(this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(kName, name);
    item->setData(kName, kTreatmentRole, treatment);
    item->setData(kQuantity, kQuantityRole, quantity);
    item->setText(kQuantity, QuantityText(quantity));
    item->setData(kAmount, kPriceRole, price.cents());
    item->setText(kAmount, price.formatted());
    item->setTextAlignment(kQuantity, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kAmount, Qt::AlignRight | Qt::AlignVCenter);
    item->setCheckState(kName, isTicked ? Qt::Checked : Qt::Unchecked);
}

QList<InvoiceLineEntry> TreatmentList::tickedLines() const
{
    QList<InvoiceLineEntry> lines;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        if (item->checkState(kName) == Qt::Checked)
            lines << InvoiceLineEntry{item->data(kName, kTreatmentRole).toLongLong(),
                                      item->data(kQuantity, kQuantityRole).toDouble(),
                                      Money::fromCents(item->data(kAmount, kPriceRole).toLongLong())};
    }
    return lines;
}

void TreatmentList::setLocked(bool locked)
{
    if (locked)
        closeEditor();
    setEnabled(!locked);
}

void TreatmentList::closeEditor()
{
    editor_->hide();
    edited_ = nullptr;
}

void TreatmentList::ticked(QTreeWidgetItem* item, int column)
{
    if (filling_ || column != kName)
        return;
    // `filling_` keeps the nested `itemChanged` signals from this programmatic quantity change
    // from being handled.
    if (item->checkState(kName) == Qt::Checked && item->data(kQuantity, kQuantityRole).toDouble() == 0) {
        filling_ = true;
        item->setData(kQuantity, kQuantityRole, 1.0);
        item->setText(kQuantity, QuantityText(1));
        filling_ = false;
    }
    // Unticking the row being edited closes the editor, so no unticked row keeps an open edit box.
    if (item->checkState(kName) != Qt::Checked && item == edited_)
        closeEditor();
    emit changed();
}

void TreatmentList::clicked(QTreeWidgetItem* item)
{
    if (item->checkState(kName) == Qt::Checked)
        openEditor(item, kQuantity);
}

void TreatmentList::openEditor(QTreeWidgetItem* item, Column column)
{
    const QRect cell = visualRect(indexFromItem(item, column));
    // A cell that is scrolled out of view gives no editor, and `edited_` stays as it was.
    if (!cell.isValid() || !viewport()->rect().intersects(cell))
        return;
    edited_ = item;
    editedColumn_ = column;
    editor_->setGeometry(cell);
    editor_->setText(column == kQuantity ? item->text(kQuantity)
                                         : Money::fromCents(item->data(kAmount, kPriceRole).toLongLong()).plain());
    editor_->show();
    editor_->raise();
    editor_->setFocus();
    editor_->selectAll();
}

void TreatmentList::editorEntered()
{
    QTreeWidgetItem* item = edited_;
    if (!item)
        return;
    filling_ = true;
    if (editedColumn_ == kQuantity) {
        // A quantity that starts with no number is stored as 0, and the row stays ticked.
        const double quantity = LeadingNumber(editor_->text());
        item->setData(kQuantity, kQuantityRole, quantity);
        item->setText(kQuantity, QuantityText(quantity));
    } else {
        const Money price = Money::parse(editor_->text());
        item->setData(kAmount, kPriceRole, price.cents());
        item->setText(kAmount, price.formatted());
        item->setCheckState(kName, Qt::Checked);
    }
    filling_ = false;
    // Enter on the quantity moves the editor to the same row's amount; Enter on the amount closes
    // it and gives focus back to the list, so `changed` is emitted after each Enter.
    if (editedColumn_ == kQuantity) {
        openEditor(item, kAmount);
    } else {
        closeEditor();
        setFocus();
    }
    emit changed();
}

}  // namespace tovra
