/*
 * Checks PagedQueryModel's keyed paging on both engines over an items table of kItems rows,
 * ordered by Group ascending and then Id descending, so many rows tie on the first key. Show sets
 * the query and keys, ScrollToTheEnd fetches pages until none remain, Shown reads the group/id of
 * each loaded row, and InKeyOrder builds the order that paging must give. The tests cover a full
 * scroll, rows saved and deleted between pages, and rows whose key is null.
 */
#include "data/db_connection.h"
#include "data/transaction.h"
#include "support/engines.h"
#include "ui/paged_query_model.h"

#include <QStringList>
#include <algorithm>

namespace tovra::test {
namespace {

/// Items in groups, read by group, then newest first within a group: a mixed order with
/// many ties on its first column, over several pages.
class KeyedPagingTest : public OnBothEngines<> {
protected:
    void SetUp() override
    {
        OnBothEngines<>::SetUp();
        DbConnection::exec(QStringLiteral("create table items (id integer not null, grp text)"));
        Transaction transaction;
        for (int id = 1; id <= kItems; ++id)
            Add(id, Group(id));
        transaction.commit();
    }
    static void Add(int id, const QString& group)
    {
        DbConnection::exec(QStringLiteral("insert into items (id, grp) values (?, ?)"), {id, group});
    }
    // Seven groups by id mod 7: id 15 falls in g1, and id 6 falls in g6.
    static QString Group(int id) { return QStringLiteral("g%1").arg(id % 7); }
    void Show(PagedQueryModel& model) const
    {
        model.setQuery(QStringLiteral("select id as \"Id\", grp as \"Group\" from items where id > ?"), {0},
                       QStringLiteral("No|Id|Group"), {}, RowCounting::AsScrolled,
                       {{QStringLiteral("Group"), Qt::AscendingOrder}, {QStringLiteral("Id"), Qt::DescendingOrder}});
    }
    static void ScrollToTheEnd(PagedQueryModel& model)
    {
        while (model.canFetchMore({}))
            model.fetchMore({});
    }
    /// "group/id" of every row shown.
    static QStringList Shown(const PagedQueryModel& model)
    {
        QStringList rows;
        for (int row = 0; row < model.recordCount(); ++row)
            rows << model.value(row, 1).toString() + u'/' + model.value(row, 0).toString();
        return rows;
    }
    static QStringList InKeyOrder(int items)
    {
        QStringList rows;
        for (int group = 0; group < 7; ++group) {
            // Ids go downward within each group to match the Id descending key.
            for (int id = items; id >= 1; --id) {
                if (Group(id) == QStringLiteral("g%1").arg(group))
                    rows << QStringLiteral("g%1/%2").arg(group).arg(id);
            }
        }
        return rows;
    }

    // Three full pages and 40 rows more, so the last page is only partly filled.
    static constexpr int kItems = 3 * PagedQueryModel::kPageSize + 40;
};
TOVRA_ON_BOTH_ENGINES(KeyedPagingTest);

TEST_P(KeyedPagingTest, ScrollingShowsEveryRowOnceInTheKeyOrder)
{
    PagedQueryModel model;
    Show(model);
    EXPECT_EQ(model.recordCount(), PagedQueryModel::kPageSize) << "one page until scrolled";
    ScrollToTheEnd(model);
    EXPECT_EQ(Shown(model), InKeyOrder(kItems));
    EXPECT_EQ(model.index(kItems - 1, 0).data().toString(), QString::number(kItems));
}

TEST_P(KeyedPagingTest, RowsSavedMeanwhileNeitherShiftNorRepeatTheRowsShown)
{
    PagedQueryModel model;
    Show(model);
    // Two pages are loaded before the other PC's changes.
    model.fetchMore({});
    const QStringList before = Shown(model);
    // Saved meanwhile on another PC: rows ahead of those shown (an offset would count
    // them and show a row twice), one among those still to come, and one of those gone.
    Add(kItems + 1, QStringLiteral("g0"));
    // "a" sorts before every g group, so this row also lies ahead of those shown.
    Add(kItems + 2, QStringLiteral("a"));
    Add(kItems + 3, QStringLiteral("g6"));
    DbConnection::exec(QStringLiteral("delete from items where id = 6"));
    ScrollToTheEnd(model);
    const QStringList shown = Shown(model);
    EXPECT_EQ(shown.mid(0, before.size()), before);
    QStringList expected = InKeyOrder(kItems);
    expected.removeOne(QStringLiteral("g6/6"));
    // The new g6 row has the largest id, so it leads g6. The g0 and "a" rows sort ahead of the
    // rows already shown and must not appear.
    const auto firstOfG6 = std::find_if(expected.cbegin(), expected.cend(),
                                        [](const QString& row) { return row.startsWith(QStringLiteral("g6/")); });
    expected.insert(int(firstOfG6 - expected.cbegin()), QStringLiteral("g6/%1").arg(kItems + 3));
    EXPECT_EQ(shown, expected);
}

TEST_P(KeyedPagingTest, ARowWithoutItsKeyStopsTheListAndSaysWhy)
{
    // No row has a group: where the page after the first starts is unknown.
    DbConnection::exec(QStringLiteral("update items set grp = null"));
    PagedQueryModel model;
    Show(model);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    // After the failed fetch the model reports no more rows, leaving only one page.
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.recordCount(), PagedQueryModel::kPageSize);
    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("without Group"))) << prompts().lastMessage().toStdString();
    EXPECT_THROW(model.setQuery(QStringLiteral("select id as \"Id\" from items"), {}, QStringLiteral("No|Id"), {},
                                RowCounting::AsScrolled, {{QStringLiteral("Number"), Qt::AscendingOrder}}),
                 std::exception)
        << "a key column the list does not have";
}

}  // namespace
}  // namespace tovra::test
