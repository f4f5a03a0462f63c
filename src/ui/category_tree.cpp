/*
 * Builds the expense-category tree from the rows of expense_category with status 1, and answers
 * whether one category lies within another. FillCategoryTree reads every row once into a list, an
 * id map and a map from parent id to children. It then walks down from parent 0 with AddBranch,
 * sharing one set of placed ids so that no category is added twice, and finally hangs any
 * leftovers under the top node. Each node carries its id under Qt::UserRole, which CategoryId
 * reads back; IsWithinCategory climbs the stored parents with one query per step.
 */
#include "ui/category_tree.h"

#include "data/db_connection.h"
#include "data/query_rows.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTreeWidget>

namespace tovra {
namespace {

struct Category {
    qint64 id;
    QString name;
    qint64 parent;
};

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, qint64 id, const QString& name)
{
    auto* node = new QTreeWidgetItem(parent, {name});
    node->setData(0, Qt::UserRole, id);
    node->setForeground(0, Qt::blue);
    return node;
}

/// Adds the category and, below it, its sub-categories; `placed` keeps a loop of parents
/// from being followed twice.
void AddBranch(QTreeWidgetItem* parent, const Category& category,
               const QHash<qint64, QList<Category>>& children, QSet<qint64>& placed)
{
    // Marking before recursing stops a loop of parents from re-entering this category and
    // recursing without end.
    placed.insert(category.id);
    QTreeWidgetItem* node = AddNode(parent, category.id, category.name);
    for (const Category& child : children.value(category.id)) {
        if (!placed.contains(child.id))
            AddBranch(node, child, children, placed);
    }
}

}  // namespace

QTreeWidget* NewCategoryTree(const QString& objectName, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(objectName);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

void FillCategoryTree(QTreeWidget* tree)
{
    QList<Category> categories;
    QHash<qint64, Category> byId;
    QHash<qint64, QList<Category>> children;
    {
        // Rows arrive grouped by parent and then by name, and they are appended in that order, so
        // each children list holds its siblings in name order.
        QSqlQuery query = DbConnection::exec(QStringLiteral(
            "select exp_catid, exp_name, exp_parentid from expense_category "
            "where exp_status = 1 order by exp_parentid, exp_name"));
        for (const QSqlQuery& row : QueryRows(query)) {
            const Category category{row.value(0).toLongLong(), row.value(1).toString(),
                                    row.value(2).toLongLong()};
            categories << category;
            byId.insert(category.id, category);
            children[category.parent] << category;
        }
    }

    tree->clear();
    auto* top = new QTreeWidgetItem(tree, {QStringLiteral("ROOT LEVEL")});
    // Id 0 matches the parent value of top-level categories, so children.value(0) below gives the
    // top node's direct children.
    top->setData(0, Qt::UserRole, qint64(0));
    top->setForeground(0, Qt::blue);
    QSet<qint64> placed;
    for (const Category& category : children.value(0))
        AddBranch(top, category, children, placed);
    // What is left hangs from a missing parent or from a loop: place each such branch
    // from its highest category that is still unplaced.
    for (const Category& category : std::as_const(categories)) {
        if (placed.contains(category.id))
            continue;
        // Example: with 5 and 7 each the other's parent, starting at 5 climbs to 7 and stops,
        // because 7's parent 5 is already climbed; 7 is placed under the top node with 5 below it.
        Category highest = category;
        QSet<qint64> climbed{highest.id};
        // A parent id with no shown row ends the climb, so that category becomes the branch's
        // head.
        while (byId.contains(highest.parent) && !climbed.contains(highest.parent)) {
            highest = byId.value(highest.parent);
            climbed.insert(highest.id);
        }
        AddBranch(top, highest, children, placed);
    }
    tree->expandAll();
}

qint64 CategoryId(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).toLongLong();
}

bool IsWithinCategory(qint64 candidate, qint64 category)
{
    QSet<qint64> seen;
    // The climb stops at 0 (the top), at an id already seen (a loop), or when no parent comes
    // back; so a `category` of 0 never matches.
    for (qint64 id = candidate; id != 0 && !seen.contains(id);) {
        if (id == category)
            return true;
        seen.insert(id);
        const QVariant parent = DbConnection::scalar(
            QStringLiteral("select exp_parentid from expense_category where exp_catid = ?"), {id});
        if (!parent.isValid())
            break;
        id = parent.toLongLong();
    }
    return false;
}

}  // namespace tovra
