#pragma once

#include "ui/entry_screen.h"

#include <optional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;

namespace tovra {

/// "Expense Category" (frm_expense_category): the tree of categories that expenses are
/// booked on. A category is added under a parent chosen in a drop-down tree, renamed or
/// moved by Edit, and deleted while nothing hangs from it.
class ExpenseCategoryScreen : public EntryScreen {
public:
    ExpenseCategoryScreen();

protected:
    bool fieldsComplete() const override;

private:
    void reset();
    void add();
    void toggleDropDown();
    void parentChosen(QTreeWidgetItem* node);
    void load(QTreeWidgetItem* node);
    void save();
    void edit();
    void remove();
    void print();

    /// The checks shared by Save and Edit; false (with the message shown) when one fails.
    bool checkFields();
    /// Refuses (with the message shown) a parent that is the edited category or lies below it.
    bool refuseParent(qint64 parent);
    void setParent(const QString& name, std::optional<qint64> id);
    /// The typed name, trimmed, with its first character upper-cased.
    QString typedName() const;

    QLineEdit* category_;
    QToolButton* down_;
    QTreeWidget* dropDown_;
    QLineEdit* name_;
    QPushButton* delete_;
    QTreeWidget* tree_;
    std::optional<qint64> parentId_;  ///< none after Add, until a parent is chosen
    qint64 editedId_ = 0;
    qint64 deleteId_ = 0;
};

}  // namespace tovra
