#pragma once

#include "support/clinic_test.h"
#include "support/rows.h"
#include "ui/list_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>

class QTreeWidgetItem;

namespace tovra::test {

/// What every screen says when the row it edits or deletes was deleted on another PC.
inline const QString kDeletedMeanwhile =
    QStringLiteral("This record was deleted on another computer meanwhile. Nothing was changed.");

/// The one driver of screen tests: a screen opened by name and driven through its named
/// controls as a user would, typing, ticking, picking and clicking. Rows to start from are
/// written with the builders of support/rows.h.
class ScreenTest : public ClinicTest {
protected:
    void TearDown() override;

    /// Opens the screen, closing the one opened before, and waits until it is shown.
    void Open(const QString& screenName);
    QWidget* screen() const { return screen_.get(); }

    template <class T = QWidget>
    T* Control(const QString& control) const
    {
        return Child<T>(screen_.get(), control);
    }

    /// Replaces the box's text by typing it key by key (key filters apply).
    void Type(const QString& box, const QString& text) const;
    /// Leaves the box with Tab, running its leaving check.
    void Leave(const QString& box) const;
    /// Clicks the button; fails the test when it is disabled, as a user could not click it.
    void Click(const QString& button) const;
    bool Enabled(const QString& control) const;
    /// Chooses the drop-down entry shown as `text` as a user does: the entry becomes current
    /// and the drop-down reports it as activated. Fails the test when there is none.
    void Pick(const QString& combo, const QString& text) const;
    QString Picked(const QString& combo) const;
    /// Ticks or unticks the check box of the list entry shown as `text`.
    void Tick(const QString& list, const QString& text, bool ticked = true) const;
    QStringList Ticked(const QString& list) const;
    /// Clicks a row of a list grid (0 = the first row).
    void ClickRow(const QString& grid, int row) const;
    /// The shown texts of a grid column, by its caption.
    QStringList GridColumn(const QString& grid, const QString& caption) const;
    /// Row of the grid whose column `caption` shows `text`; -1 when none.
    int GridRow(const QString& grid, const QString& caption, const QString& text) const;
    /// Clicks the tree node shown as `text`.
    void ClickNode(const QString& tree, const QString& text) const;
    QTreeWidgetItem* Node(const QString& tree, const QString& text) const;

    /// Texts of the questions asked so far.
    QStringList Questions();

    /// After a Print: the report viewer's rows, exported as CSV lines (header first).
    QStringList PrintedLines();

private:
    std::unique_ptr<QWidget> screen_;
};

}  // namespace tovra::test
