#pragma once

#include "ui/entry_screen.h"
#include "ui/fill.h"

class QLineEdit;

namespace tovra {

/// A screen that keeps a one-column list of names (specialities, diseases): a name box,
/// Add, Edit, Save, Delete and Print, and a grid whose click loads a row for editing.
/// The row picked last stays picked through Add, Save and Edit until it is deleted.
class NameListScreen : public EntryScreen {
    Q_OBJECT
public:
    struct Setup {
        QString caption;      ///< window caption
        QString nameBox;      ///< objectName of the name box
        QString nameCaption;  ///< its label
        QString gridName;
        QString table;        ///< the table of the names
        QString keyColumn;    ///< its key column
        GridQuery list;       ///< key in the first query column, the name in the second
        int reportNumber = 0;
    };

protected:
    explicit NameListScreen(const Setup& setup);

    virtual void insertRow(const QString& name) = 0;
    virtual void updateRow(qint64 id, const QString& name) = 0;
    /// Asks, checks what still refers to the picked row and deletes it, in the screen's order.
    virtual void deletePicked(qint64 id) = 0;

    /// Asks "Are you sure to delete?"; true for Yes.
    static bool confirmDelete();
    /// Runs the delete statement (one bound value, the id), confirms and resets.
    void removePicked(const QString& deleteSql, qint64 id);

    bool fieldsComplete() const override;

private:
    void reset();
    void pick(int row);
    void save();
    void edit();
    void remove();
    void print();
    /// After the picked row turned out deleted by another PC: says so and resets.
    void forgetDeletedPick();

    const Setup setup_;
    QLineEdit* name_;
    ListGrid* grid_;
    qint64 pickedId_ = 0;
};

}  // namespace tovra
