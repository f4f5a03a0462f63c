#pragma once

#include "support/clinic_test.h"
#include "ui/list_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

class QTreeWidgetItem;

namespace tovra::test {

/// A reference screen opened by name and driven through its named controls, as a user
/// would: typing, ticking, picking and clicking.
class ScreenTest : public ClinicTest {
protected:
    void Open(const QString& screenName);
    QWidget* screen() const { return screen_; }

    template <class T = QWidget>
    T* Get(const QString& control) const
    {
        return Child<T>(screen_, control);
    }

    /// Replaces the box's text by typing it key by key (key filters apply).
    void Type(const QString& box, const QString& text);
    /// Leaves the box with Tab, running its leaving check.
    void Leave(const QString& box);
    void Click(const QString& button);
    bool Enabled(const QString& control) const;
    /// Chooses the drop-down entry shown as `text`; fails the test when there is none.
    void Pick(const QString& combo, const QString& text);
    QString Picked(const QString& combo) const;
    /// Ticks or unticks the check box of the list entry shown as `text`.
    void Tick(const QString& list, const QString& text, bool ticked = true);
    QStringList Ticked(const QString& list) const;
    /// Clicks a row of a list grid (0 = the first row).
    void ClickRow(const QString& grid, int row);
    /// The shown texts of a grid column, by its caption.
    QStringList GridColumn(const QString& grid, const QString& caption) const;
    /// Row of the grid whose column `caption` shows `text`; -1 when none.
    int GridRow(const QString& grid, const QString& caption, const QString& text) const;
    /// Clicks the tree node shown as `text`.
    void ClickNode(const QString& tree, const QString& text);
    QTreeWidgetItem* Node(const QString& tree, const QString& text) const;

    /// Texts of the questions asked so far.
    QStringList Questions();

    /// After a Print: the report viewer's rows, exported as CSV lines (header first).
    QStringList PrintedLines();

    static qint64 AddSpeciality(const QString& name);
    static qint64 AddTreatment(const QString& name, qint64 speciality, qint64 priceCents = 0);
    static qint64 AddCompany(const QString& name);
    static void AddPrice(qint64 treatment, qint64 company, qint64 priceCents);
    static qint64 AddEmployee(const QString& first, const QString& last, int designation,
                              qint64 speciality, int place);
    static qint64 AddCategory(const QString& name, qint64 parent, qint64 id = 0);
    static QVariant Place(qint64 employee);

private:
    QWidget* screen_ = nullptr;
};

}  // namespace tovra::test
