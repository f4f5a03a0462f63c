#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tovra {

// The tree of expense categories: one top node "ROOT LEVEL" (id 0) and every category
// (exp_status 1) under its parent, siblings in name order, every node blue and expanded.

/// An empty tree named `objectName`, without header, whose nodes are not edited in place.
QTreeWidget* NewCategoryTree(const QString& objectName, QWidget* parent);

/// Rebuilds the tree from the stored categories. It is built from a map of parents, so the
/// order of ids does not matter; a category whose parent is not shown (deleted, or caught
/// in a loop of parents) is placed directly under the top, where it can be moved back.
/// Throws DbError.
void FillCategoryTree(QTreeWidget* tree);

/// The category id of a node; 0 for the top node.
qint64 CategoryId(const QTreeWidgetItem* node);

/// True when `candidate` is `category` itself or one of its sub-categories at any depth,
/// going by the stored parents. Throws DbError.
bool IsWithinCategory(qint64 candidate, qint64 category);

}  // namespace tovra
