/*
 * Keeps the tree of expense categories. Clicking a node in the main tree loads it for Edit.
 * Clicking a node in the drop-down tree sets the parent that Save or Edit will write. reset()
 * reloads both trees from the table after every write, so the screen never keeps a stale tree.
 * editedId_ marks the category being edited, while deleteId_ marks the one that Delete removes.
 * parentId_ holds the chosen parent: it is empty after Add until a parent is picked, and 0 for the
 * root.
 */
#include "masters/expense_category_screen.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/input_rules.h"
#include "data/stored_row.h"
#include "masters/delete_refusal.h"
#include "reports/print_report.h"
#include "ui/category_tree.h"
#include "ui/leave_check.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tovra {

ExpenseCategoryScreen::ExpenseCategoryScreen() : EntryScreen(QStringLiteral("Expense Category"))
{
    category_ = textBox(QStringLiteral("txt_exp_category"), {.maxLength = 200});
    // The category box only shows the chosen parent. It is changed through the drop-down tree,
    // never by typing.
    category_->setReadOnly(true);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("cmd_down"));
    down_->setArrowType(Qt::DownArrow);
    // The drop-down is created hidden and laid over the form by toggleDropDown rather than placed
    // in a layout.
    on(down_, &QToolButton::clicked, [this] { toggleDropDown(); });

    dropDown_ = NewCategoryTree(QStringLiteral("trv_dropdown"), this);
    dropDown_->hide();
    connect(dropDown_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { Guarded([&] { parentChosen(node); }); });

    name_ = textBox(QStringLiteral("txt_exp_name"), {.maxLength = 200});
    on(name_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    CheckOnLeave(name_, [](const QString& text) { return CheckText(text, TextRule::HasLetter); },
                 QStringLiteral("Please type at least one character in the Category Name"));

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &ExpenseCategoryScreen::add);
    auto* modify = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &ExpenseCategoryScreen::edit);
    auto* save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &ExpenseCategoryScreen::save);
    delete_ = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &ExpenseCategoryScreen::remove);
    auto* print = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &ExpenseCategoryScreen::print);
    // In Add mode only Save is offered and in Edit mode only Edit. Delete is enabled separately by
    // load and reset.
    setModeButtons({save}, {modify});

    tree_ = NewCategoryTree(QStringLiteral("trv_exp_category"), this);
    tree_->setMinimumSize(420, 320);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { Guarded([&] { load(node); }); });

    auto* categoryRow = new QHBoxLayout;
    categoryRow->setSpacing(0);
    categoryRow->addWidget(category_);
    categoryRow->addWidget(down_);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Category"), categoryRow);
    fields->addRow(requiredCaption(QStringLiteral("Name")), name_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, delete_, print})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout;
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(tree_);
    setScreenLayout(layout);

    delete_->setEnabled(false);
    // The constructor ends with an empty form whose parent is the root, as after every write.
    Guarded([this] { reset(); });
}

bool ExpenseCategoryScreen::fieldsComplete() const
{
    // Only the name is checked here. A missing parent is caught by checkFields when Save or Edit
    // is pressed.
    return !name_->text().trimmed().isEmpty();
}

void ExpenseCategoryScreen::reset()
{
    FillCategoryTree(tree_);
    FillCategoryTree(dropDown_);
    // Parent id 0 is a value, not an empty optional, so after a reset a new category can be saved
    // directly under the root.
    setParent(QStringLiteral("ROOT LEVEL"), 0);
    setMode(Mode::Add);
    name_->clear();
    editedId_ = 0;
    deleteId_ = 0;
    delete_->setEnabled(false);
    disableModeButtons();
}

void ExpenseCategoryScreen::add()
{
    dropDown_->hide();
    // Clears the parent to an empty optional, so checkFields refuses Save until a node is picked
    // from the drop-down.
    setParent(QString(), std::nullopt);
    setMode(Mode::Add);
    name_->clear();
    editedId_ = 0;
    delete_->setEnabled(false);
}

void ExpenseCategoryScreen::setParent(const QString& name, std::optional<qint64> id)
{
    category_->setText(name);
    parentId_ = id;
}

void ExpenseCategoryScreen::toggleDropDown()
{
    if (dropDown_->isVisible()) {
        dropDown_->hide();
        return;
    }
    // Maps the bottom-left corner of the category box into screen coordinates. The tree then opens
    // just below the box, as wide as the box and arrow together and 220 pixels high. raise() keeps
    // it above the widgets it covers.
    const QPoint below = category_->mapTo(this, QPoint(0, category_->height()));
    dropDown_->setGeometry(below.x(), below.y(), category_->width() + down_->width(), 220);
    dropDown_->raise();
    dropDown_->show();
}

bool ExpenseCategoryScreen::refuseParent(qint64 parent)
{
    // Only an edit can create a loop. In Add mode editedId_ is 0 and every parent is accepted.
    if (editedId_ <= 0 || !IsWithinCategory(parent, editedId_))
        return false;
    prompts().information(QStringLiteral(
        "A category cannot be placed under itself or under one of its own sub-categories"));
    return true;
}

void ExpenseCategoryScreen::parentChosen(QTreeWidgetItem* node)
{
    if (refuseParent(CategoryId(node))) {
        // After a refused choice the drop-down stays open with focus, so another parent can be
        // picked right away.
        dropDown_->setFocus();
        return;
    }
    setParent(node->text(0), CategoryId(node));
    dropDown_->hide();
    name_->setFocus();
}

void ExpenseCategoryScreen::load(QTreeWidgetItem* node)
{
    const qint64 id = CategoryId(node);
    // Nodes without a positive id, such as the root, cannot be edited, so the click is ignored.
    if (id <= 0)
        return;
    // The parent is read from the node's parent item in the tree. This relies on every node with a
    // positive id sitting under another node.
    setParent(node->parent()->text(0), CategoryId(node->parent()));
    setMode(Mode::Edit);
    name_->setText(node->text(0));
    editedId_ = id;
    // Loading a node also makes it the target of Delete.
    deleteId_ = id;
    name_->setFocus();
    delete_->setEnabled(true);
    refreshButtons();
}

QString ExpenseCategoryScreen::typedName() const
{
    QString name = name_->text().trimmed();
    // For example, "  travel fare " becomes "Travel fare". Only the first character is changed.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

bool ExpenseCategoryScreen::checkFields()
{
    // The empty-parent test also guards the *parentId_ dereferences in save and edit.
    if (category_->text().trimmed().isEmpty() || !parentId_)
        return refuse(down_, QStringLiteral("Please select the Expense Category"));
    if (name_->text().trimmed().isEmpty())
        return refuse(name_, QStringLiteral("Please type the Expense Name"));
    return true;
}

void ExpenseCategoryScreen::save()
{
    if (!checkFields())
        return;
    DbConnection::exec(QStringLiteral("insert into expense_category(exp_name, exp_parentid, exp_status) "
                                      "values(?, ?, 1)"),
                       {typedName(), *parentId_});
    prompts().information(QStringLiteral("Save successfully!!!"));
    // reset() also disables Delete. After an insert no category is loaded, so there is nothing to
    // delete.
    delete_->setEnabled(false);
    reset();
}

void ExpenseCategoryScreen::edit()
{
    // The tree shown may be older than the stored one: the move is checked again here.
    if (!checkFields() || refuseParent(*parentId_))
        return;
    // WriteIfStillStored returns false when the row with editedId_ is no longer in the table. In
    // that case the update is not counted as done.
    const bool edited = WriteIfStillStored(QStringLiteral("expense_category"), QStringLiteral("exp_catid"), editedId_, [&] {
        DbConnection::exec(QStringLiteral("update expense_category set exp_name = ?, exp_parentid = ? "
                                          "where exp_catid = ?"),
                           {typedName(), *parentId_, editedId_});
    });
    if (!edited) {
        // The trees are reloaded before the message, so a category deleted elsewhere has already
        // vanished from view when the user reads it.
        reset();
        return SayDeletedMeanwhile();
    }
    prompts().information(QStringLiteral("Edit Successfully!!!"));
    reset();
}

void ExpenseCategoryScreen::remove()
{
    if (deleteId_ == 0)
        return;
    // A category that is still referenced is kept, and the screen stays as it is.
    if (RefuseDeleteWhileReferenced(QStringLiteral("category"),
                                    QStringLiteral("expense_category"), deleteId_))
        return;
    const bool deleted = WriteIfStillStored(QStringLiteral("expense_category"), QStringLiteral("exp_catid"), deleteId_, [&] {
        DbConnection::exec(QStringLiteral("delete from expense_category where exp_catid = ?"), {deleteId_});
    });
    // deleteId_ is cleared and the trees are reloaded whether or not the row was still there.
    deleteId_ = 0;
    reset();
    if (!deleted)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
}

void ExpenseCategoryScreen::print()
{
    PrintReport(9);
}

TOVRA_REGISTER_SCREEN(frm_expense_category, ExpenseCategoryScreen)

}  // namespace tovra
