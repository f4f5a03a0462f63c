/*
 * Tests the screen-fitting helpers. LetScreenGrow must let a fixed-size screen be resized, with
 * the spare room going to its list grid. ScreenTakesRoom must tell screens holding a grid from
 * screens of fields alone. KeepEntriesWhole must widen lists and trees to their longest entry,
 * including entries added later, up to a limit.
 */
#include "support/clinic_test.h"
#include "ui/list_grid.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace tovra;

namespace {

const QString kLongName = "Chronic Inflammatory Demyelinating Polyneuropathy";
const QString kLongTreeName = "Electricity, Gas and Water";

/// A screen laid out as the screens are: a row of fields over a list grid, fixed in size.
struct FormOverGrid {
    // Declared before name and grid so it exists when they are built as its children; it owns and
    // deletes them.
    std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
    QLineEdit* name = new QLineEdit(screen.get());
    ListGrid* grid = new ListGrid(screen.get());

    FormOverGrid()
    {
        auto* fields = new QFormLayout;
        fields->addRow("Name", name);
        auto* layout = new QVBoxLayout(screen.get());
        layout->addLayout(fields);
        layout->addWidget(grid);
        // SetFixedSize pins the screen to its layout's size hint, which is the starting point
        // LetScreenGrow must undo.
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
};

TEST(ScreenFit, AScreenOfFixedSizeGrowsAndOnlyItsGridTakesTheSpareWidth)
{
    FormOverGrid form;
    form.screen->show();
    // Read after show, once the layout has set the size.
    const QSize fixed = form.screen->size();

    LetScreenGrow(form.screen.get());
    form.screen->resize(fixed + QSize(400, 300));
    QApplication::processEvents();

    EXPECT_TRUE(ScreenTakesRoom(form.screen.get()));
    EXPECT_EQ(form.screen->size(), fixed + QSize(400, 300));
    EXPECT_EQ(form.screen->minimumSize(), form.screen->layout()->minimumSize());
    // The grid can only outgrow the whole starting width by taking the spare 400 pixels, and the
    // next line needs it taller than the spare 300 alone.
    EXPECT_GT(form.grid->width(), fixed.width());
    EXPECT_GT(form.grid->height(), 300);
    EXPECT_LE(form.name->width(), form.name->sizeHint().width()) << "the field keeps its width";
}

TEST(ScreenFit, AScreenOfFieldsAloneTakesNoRoom)
{
    QWidget screen;
    auto* layout = new QFormLayout(&screen);
    layout->addRow("Name", new QLineEdit(&screen));
    EXPECT_FALSE(ScreenTakesRoom(&screen));
}

TEST(ScreenFit, ListsAndTreesShowTheirEntriesWhole)
{
    QWidget screen;
    auto* list = new QListWidget(&screen);
    auto* tree = new QTreeWidget(&screen);
    auto* combo = new QComboBox(&screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(list);
    layout->addWidget(tree);
    layout->addWidget(combo);
    tree->setHeaderHidden(true);
    KeepEntriesWhole(&screen);
    screen.show();

    // Entries that come after the screen was prepared count too.
    list->addItems({"Asthma", kLongName});
    auto* root = new QTreeWidgetItem(tree, {"ROOT LEVEL"});
    new QTreeWidgetItem(new QTreeWidgetItem(root, {"Rent"}), {kLongTreeName});
    tree->expandAll();
    combo->addItem(kLongName + kLongName);
    QApplication::processEvents();

    const int longName = list->fontMetrics().horizontalAdvance(kLongName);
    EXPECT_GT(list->width(), longName);
    // The long entry sits two levels below the top item, so two indentations are added to its text
    // width.
    EXPECT_GT(tree->width(), tree->fontMetrics().horizontalAdvance(kLongTreeName) + 2 * tree->indentation());
    EXPECT_EQ(combo->view()->minimumWidth(), 0) << "a drop-down sizes its own list";

    // Beyond a limit the list scrolls rather than take the screen.
    list->addItem(kLongName + kLongName + kLongName);
    QApplication::processEvents();
    // Three copies of the name would need more than the two-copy width, so a minimum under that
    // shows the width is capped.
    EXPECT_LT(list->minimumWidth(), list->fontMetrics().horizontalAdvance(kLongName + kLongName));
}

}  // namespace
