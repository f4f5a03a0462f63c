/*
 * Tests how ListGrid sizes its columns once shown and filled from a people table: the zero-width
 * key column is hidden, spare width is shared by the text columns, an amount column keeps its
 * width, no value that fits is cut, columns widen as rows scroll into view, user-sized columns are
 * kept, and cells carry their full text as tooltip. Shown resizes, shows and fills the grid, Fill
 * refills it and lets pending events run, and DragEdge sizes a column as a user's mouse would.
 */
#include "data/db_connection.h"
#include "data/transaction.h"
#include "support/clinic_test.h"
#include "support/layout_checks.h"
#include "ui/fill.h"
#include "ui/list_grid.h"

#include <QHeaderView>
#include <QTest>
#include <memory>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

const QString kPeople = "select id as Id, name as Name, degree as Degree, fee as Fee from people order by id";
const QString kHeader = "No|Id|Name|Degree|Fee";
const QString kWidths = "500|0|1500|3000|1000";  // Name 100 px, Degree 200 px, Fee 66 px at least

class ListGridTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        DbConnection::exec("create table people (id integer, name text, degree text, fee integer)");
    }

    void TearDown() override
    {
        grid_.reset();
        ClinicTest::TearDown();
    }

    static void AddPeople(int count, const QString& name = "Ann", const QString& degree = "BN")
    {
        Transaction tx;
        // Ids continue from the rows already there, so AddPeople(900) followed by AddPeople(1,
        // ...) puts id 901 at row 900.
        const int first = DbConnection::scalar("select count(*) from people").toInt() + 1;
        for (int id = first; id < first + count; ++id)
            DbConnection::exec("insert into people values (?, ?, ?, ?)", {id, name, degree, 1500});
        tx.commit();
    }

    /// A shown grid of that width, filled.
    ListGrid* Shown(int width, const QString& widths = kWidths)
    {
        grid_->resize(width, 300);
        grid_->show();
        Fill(widths);
        return grid_.get();
    }

    void Fill(const QString& widths = kWidths)
    {
        FillGrid(grid_.get(), {kPeople, {}, kHeader, widths, {{"Fee", CellFormat::Amount}}});
        // Lets queued events be handled before the test reads widths.
        QApplication::processEvents();
    }

    int VisibleColumnsWidth() const
    {
        int width = 0;
        for (int column = 0; column < grid_->model()->columnCount(); ++column)
            width += grid_->isColumnHidden(column) ? 0 : grid_->columnWidth(column);
        return width;
    }

    /// Drags the right edge of a column's header by `by` pixels.
    void DragEdge(int column, int by)
    {
        QWidget* header = grid_->horizontalHeader()->viewport();
        // The last pixel of the section, where the header's edge is dragged.
        const int edge = grid_->horizontalHeader()->sectionViewportPosition(column) + grid_->columnWidth(column) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(edge, y));
        // The drag moves in two steps, first halfway and then the full distance.
        QTest::mouseMove(header, QPoint(edge + by / 2, y));
        QTest::mouseMove(header, QPoint(edge + by, y));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(edge + by, y));
    }

    std::unique_ptr<ListGrid> grid_ = std::make_unique<ListGrid>();
};

TEST_F(ListGridTest, TextColumnsShareTheSpareWidthInTheProportionsOfTheirWidths)
{
    AddPeople(3);
    Shown(900);

    EXPECT_TRUE(grid_->isColumnHidden(1));
    EXPECT_EQ(VisibleColumnsWidth(), grid_->viewport()->width());
    // 1000 width units are 66 pixels at 15 units each.
    EXPECT_EQ(grid_->columnWidth(4), 1000 / 15) << "an amount column keeps its width";
    const int nameExtra = grid_->columnWidth(2) - 100;
    const int degreeExtra = grid_->columnWidth(3) - 200;
    EXPECT_GT(nameExtra, 100);
    // Degree's width is twice Name's (3000 to 1500), so it gets about twice the extra, within
    // rounding.
    EXPECT_NEAR(degreeExtra, 2 * nameExtra, 2);
}

TEST_F(ListGridTest, AColumnNeverCutsAValueThatFitsTheGrid)
{
    struct Case {
        const char* what;
        int gridWidth;
        QString degree;
    };
    const QString longDegree = "Bachelor of Medicine, Bachelor of Surgery, Fellow of the College";
    const Case cases[] = {
        {"room to spare", 1000, longDegree},
        {"less room than the columns need: the grid scrolls sideways", 300, longDegree},
        {"a value wider than the whole grid is cut at the grid's width", 200, longDegree + longDegree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbConnection::exec("delete from people");
        AddPeople(2);
        AddPeople(1, "Christopher Montgomery-Smythe", c.degree);
        Shown(c.gridWidth);
        EXPECT_EQ(test::CutCells(grid_.get()), QStringList());
        // 200 pixels is Degree's own width, 3000 / 15; beyond that the column may grow only to the
        // viewport width.
        EXPECT_LE(grid_->columnWidth(3), std::max(200, grid_->viewport()->width()));
    }
}

TEST_F(ListGridTest, ValuesScrolledIntoViewWidenTheirColumn)
{
    AddPeople(900);
    // The long name lands at row 900, far below the rows first shown.
    AddPeople(1, "Maximilian Alexander Featherstonehaugh-Worthington");
    AddPeople(99);
    Shown(400);
    const int before = grid_->columnWidth(2);

    grid_->scrollTo(grid_->model()->index(900, 2));
    QApplication::processEvents();

    EXPECT_GT(grid_->columnWidth(2), before);
    EXPECT_EQ(test::CutCells(grid_.get()), QStringList());
}

TEST_F(ListGridTest, AColumnTheUserSizesKeepsItsWidthOverRefillsAndResizes)
{
    AddPeople(3);
    Shown(900);
    const int name = grid_->columnWidth(2);

    DragEdge(2, -60);
    EXPECT_EQ(grid_->columnWidth(2), name - 60);
    // The user's width is kept by column name.
    EXPECT_EQ(grid_->userColumnWidths(), (QHash<QString, int>{{"Name", name - 60}}));
    EXPECT_EQ(VisibleColumnsWidth(), grid_->viewport()->width()) << "the other text columns take the room";

    Fill();
    grid_->resize(1100, 300);
    QApplication::processEvents();
    EXPECT_EQ(grid_->columnWidth(2), name - 60);
    EXPECT_EQ(VisibleColumnsWidth(), grid_->viewport()->width());
}

TEST_F(ListGridTest, HiddenKeyColumnsStayHidden)
{
    AddPeople(3);
    Shown(900);
    // A user width does not unhide a key column that the query gives width 0.
    grid_->setUserColumnWidths({{"Id", 80}});
    Fill();
    EXPECT_TRUE(grid_->isColumnHidden(1));

    Fill("500|90|1500|3000|1000");
    EXPECT_FALSE(grid_->isColumnHidden(1)) << "the widths belong to the query";
    Fill();
    EXPECT_TRUE(grid_->isColumnHidden(1));
}

TEST_F(ListGridTest, CellsKeepTheirTextAsToolTip)
{
    AddPeople(1, "Christopher Montgomery-Smythe");
    Shown(200);
    // The tooltip gives the cell's full text, here on a 200-pixel grid.
    EXPECT_EQ(grid_->model()->index(0, 2).data(Qt::ToolTipRole).toString(), "Christopher Montgomery-Smythe");
}

}  // namespace
