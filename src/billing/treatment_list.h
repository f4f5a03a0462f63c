#pragma once

#include "billing/invoice_record.h"

#include <QTreeWidget>

class QLineEdit;

namespace tovra {

/// The treatments an invoice can bill, each with a check box, its quantity and its amount
/// (the price of one). Ticking a treatment whose quantity is 0 makes it 1. Clicking a ticked
/// treatment opens an edit box over its quantity; Enter stores it and moves the box to the
/// amount, and Enter there stores the amount, ticks the treatment and closes the box.
/// Every change of a tick, quantity or amount is told by `changed`.
class TreatmentList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreatmentList(QWidget* parent = nullptr);

    /// Lists the offered treatments unticked at their offered price, with the lines of the
    /// invoice being edited ticked at their stored quantity and price; a line whose
    /// treatment is no longer offered is listed too, so no line is lost.
    void fill(const QList<OfferedTreatment>& offered, const QList<InvoiceLineEntry>& invoiceLines = {});
    /// The ticked treatments with their quantities and amounts, in list order.
    QList<InvoiceLineEntry> tickedLines() const;
    /// A locked list cannot be ticked or edited.
    void setLocked(bool locked);
    void closeEditor();

signals:
    void changed();

private:
    enum Column { kName = 0, kQuantity = 1, kAmount = 2 };

    void addItem(qint64 treatment, const QString& name, double quantity, Money price, bool ticked);
    void ticked(QTreeWidgetItem* item, int column);
    void clicked(QTreeWidgetItem* item);
    void openEditor(QTreeWidgetItem* item, Column column);
    void editorEntered();

    QLineEdit* editor_;
    QTreeWidgetItem* edited_ = nullptr;
    Column editedColumn_ = kQuantity;
    bool filling_ = false;
};

}  // namespace tovra
