/*
 * Tests the fill helpers against an items table that SetUp makes empty for each test: combos and
 * lists filled from a code/name query and selected by code, grids filled with header, widths and
 * cell formats, the digits key filter, and DeleteRecord's question. AddItems adds its rows in one
 * transaction, and the shown messages are read back from the recorded prompts.
 */
#include "data/db_connection.h"
#include "data/transaction.h"
#include "support/clinic_test.h"
#include "ui/fill.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

class FillTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        DbConnection::exec("create table items (id integer, label text, price integer, day text)");
    }
    static void AddItems(int count)
    {
        Transaction tx;
        for (int i = 1; i <= count; ++i)
            DbConnection::exec("insert into items values (?, ?, ?, ?)",
                               {i, QStringLiteral("Item %1").arg(i, 4, 10, QChar(u'0')), i * 150, "2026-01-31"});
        tx.commit();
    }
    static const inline QString kLookup = "select id as code, label as name from items order by id";
};

TEST_F(FillTest, ComboWithoutRowsStaysEmpty)
{
    QComboBox combo;
    combo.addItem("old");
    // With no rows, the old entry is still cleared and the "All" first entry is not added.
    FillCombo(&combo, kLookup, {}, "All");
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(FillTest, ComboCarriesCodesAndFirstEntry)
{
    AddItems(3);
    QComboBox combo;
    FillCombo(&combo, kLookup, {}, "All");
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(SelectedCode(&combo), 0);
    // A blank first entry is left out, and with 2 the test expects the third row, Item 0003, to be
    // chosen.
    FillCombo(&combo, kLookup, {}, "  ", 2);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "Item 0003");
    EXPECT_EQ(SelectedCode(&combo), 3);

    SelectComboItem(&combo, 2);
    EXPECT_EQ(combo.currentText(), "Item 0002");
    // A given text wins over the code: code 2 with "Item 0001" selects code 1.
    SelectComboItem(&combo, 2, "Item 0001");
    EXPECT_EQ(SelectedCode(&combo), 1);
    SelectComboItem(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(FillTest, ListSelectsByCode)
{
    AddItems(3);
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    FillList(&list, kLookup);
    ASSERT_EQ(list.count(), 3);
    SelectListItems(&list, 2);
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().first()->text(), "Item 0002");
}

TEST_F(FillTest, GridWithoutRowsShowsHeaderAndOneNumberedRow)
{
    ListGrid grid;
    // The fields are query, parameters, header, widths and cell formats. The Key width of 0 hides
    // column 1, and an empty result still shows one numbered row with blank cells while
    // recordCount stays 0.
    FillGrid(&grid, {"select id as Id, label as Label from items", {}, "No|Key|Name", "500|0|3000", {}});
    const auto* model = grid.queryModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "No");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model->index(0, 0).data().toString(), "1");
    EXPECT_EQ(model->index(0, 2).data().toString(), "");
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST_F(FillTest, GridPagesThroughLargeListsAndFormatsColumns)
{
    AddItems(1000);
    ListGrid grid;
    // With parameter 10 the filter leaves ids 11 to 1000, 990 rows: row 989 is numbered 990 and
    // holds id 1000, and row 300 holds id 311.
    FillGrid(&grid, {"select id as Id, label as [Item Name], price as Price, day as Day from items "
                     "where id > ? order by id",
                     {10}, "No|Id|Item Name|Price|Day", "500|0|2000|1000|1000",
                     {{"Price", CellFormat::Amount}, {"Day", CellFormat::Date}}});
    const auto* model = grid.queryModel();
    ASSERT_EQ(model->rowCount(), 990);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Item Name");
    EXPECT_EQ(model->index(989, 0).data().toString(), "990");
    EXPECT_EQ(model->index(989, 2).data().toString(), "Item 1000");
    EXPECT_EQ(model->index(989, 3).data().toString(), "1,500.00");
    EXPECT_EQ(model->index(0, 4).data().toString(), "Jan 31, 2026");
    EXPECT_EQ(model->index(0, 4).data(Qt::ToolTipRole).toString(), "Jan 31, 2026");
    EXPECT_EQ(grid.value(300, "Id").toInt(), 311);
    // Widths are divided by 15 to get pixels here, so 2000 means at least 133 pixels.
    EXPECT_GE(grid.columnWidth(2), 2000 / 15);
}

TEST_F(FillTest, FailedGridQueryIsShownAndKeepsTheGrid)
{
    AddItems(2);
    ListGrid grid;
    FillGrid(&grid, {"select id as Id from items", {}, "No|Id", "", {}});
    // The failing query leaves the two rows of the first fill and shows a single message.
    FillGrid(&grid, {"select nothing from nowhere", {}, "No|Id", "", {}});
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(prompts().messages().size(), 1);
}

TEST_F(FillTest, KeyFilterCleansTypedAndPastedText)
{
    QLineEdit box;
    InstallKeyFilter(&box, KeyKind::Digits);
    QTest::keyClicks(&box, "12a-3");
    EXPECT_EQ(box.text(), "123");
    QApplication::clipboard()->setText("4.5x6");
    box.paste();
    EXPECT_EQ(box.text(), "123456");
}

TEST_F(FillTest, DeleteRecordAsksFirst)
{
    AddItems(2);
    // A zero id is refused without asking anything.
    EXPECT_FALSE(DeleteRecord(0, "items", "id"));
    EXPECT_TRUE(prompts().shown().isEmpty());

    prompts().answerQuestion(false);
    EXPECT_FALSE(DeleteRecord(1, "items", "id"));
    EXPECT_EQ(Count("items"), 2);

    prompts().answerQuestion(true);
    EXPECT_TRUE(DeleteRecord(1, "items", "id"));
    EXPECT_EQ(Count("items"), 1);
    // shown() holds the two questions in order (the refused one at index 0, this one at 1), then
    // the success message.
    EXPECT_EQ(prompts().shown().at(1).text, "Are you sure to delete?");
    EXPECT_EQ(prompts().lastMessage(), "Deleted successfully!!!");
}

}  // namespace
