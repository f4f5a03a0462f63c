#pragma once

#include "data/money.h"
#include "data/search_criteria.h"
#include "ui/entry_screen.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovra {

class AccountPanel;
struct ExpenseEntry;

/// "Expenses" (frm_expenses): what the clinic spends, booked on an expense category and
/// split over the employees on whose account it was spent. An expense is stored only when
/// the split adds up to its total (units × unit price). The list searches a period, a
/// category with every category below it, the description or supplier, mode and status.
class ExpensesScreen : public EntryScreen {
public:
    ExpensesScreen();

protected:
    bool fieldsComplete() const override;

private:
    /// A search as the list shows it and the print selects it.
    struct Listed {
        SearchCriteria criteria;
        QDate from;
        QDate to;
    };

    void reset();
    void add();
    void pick(int row);
    void save();
    void edit();
    void remove();
    void search();
    void print();

    void loadList(const Listed& listed);
    void showListTotals(const Listed& listed);
    /// Opens the drop-down tree under `field`, or hides it when it serves that field already.
    void toggleDropDown(QLineEdit* field);
    void categoryChosen(QTreeWidgetItem* node);
    void recomputeTotal();
    void charged(bool settled);
    ExpenseEntry typedEntry() const;
    SearchCriteria enteredCriteria() const;

    QLineEdit* category_;
    QToolButton* down_;
    QLineEdit* units_;
    QLineEdit* unitPrice_;
    QLineEdit* total_;
    QLineEdit* description_;
    QLineEdit* supplier_;
    QComboBox* mode_;
    QDateEdit* date_;
    QLineEdit* accountOf_;
    QComboBox* status_;
    AccountPanel* accountPanel_;
    QPushButton* save_;
    QPushButton* modify_;
    QPushButton* delete_;

    QLineEdit* searchCategory_;
    QToolButton* searchDown_;
    QComboBox* searchMode_;
    QComboBox* searchStatus_;
    QComboBox* searchMadeBy_;
    QLineEdit* searchText_;
    QDateEdit* searchFrom_;
    QDateEdit* searchTo_;

    QTreeWidget* dropDown_;
    QLineEdit* served_ = nullptr;  ///< the category field the drop-down tree serves
    ListGrid* grid_;
    QLineEdit* totalAmount_;
    QLineEdit* totalQuantity_;

    Money entryTotal_;
    qint64 categoryId_ = 0;
    qint64 searchCategoryId_ = 0;
    qint64 editedId_ = 0;
    Listed listed_;
};

}  // namespace tovra
