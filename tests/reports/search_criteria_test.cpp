// A search gives a list condition and a print formula; both must pick the same rows.

#include "data/db_connection.h"
#include "data/search_criteria.h"
#include "reports/formula_text.h"
#include "reports/formula_translator.h"
#include "support/clinic_test.h"

#include <QSqlQuery>
#include <functional>

namespace tovra::test {
namespace {

using Reach = SearchCriteria::Reach;

// The rows hold the cases under test: an apostrophe, percent, underscore, star, question mark and
// backslash in the text, two first names that differ only in letter case, and a row with a null
// first name and note.
class SearchCriteriaTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        DbConnection::exec("create table people (id integer, first text, last text, note text, code integer)");
        const QString person = "insert into people values (?, ?, ?, ?, ?)";
        DbConnection::exec(person, {1, "Ann", "O'Brien", "50% off", 1});
        DbConnection::exec(person, {2, "Bob", "Smith_Jones", "a*b?c\\d", 2});
        DbConnection::exec(person, {3, "ann-marie", "Lee", "500 off", 1});
        DbConnection::exec(person, {4, QVariant(), "Null", QVariant(), 3});
    }

    // Collects the first column of every result row as an int.
    static QList<int> Ids(QSqlQuery query)
    {
        QList<int> ids;
        while (query.next())
            ids << query.value(0).toInt();
        return ids;
    }

    /// The rows the list shows.
    static QList<int> Listed(const SearchCriteria& search)
    {
        // The conditions are appended after "1 = 1". Empty conditions therefore list every row,
        // and non-empty ones must start with their own connective.
        const SqlFilter filter = search.sqlFilter();
        return Ids(DbConnection::exec("select id from people where 1 = 1" + filter.conditions + " order by id",
                                      filter.binds));
    }

    /// The rows the print shows: the formula as the report engine translates it.
    static QList<int> Printed(const SearchCriteria& search)
    {
        // Resolves each {table.column} of the formula to that column. id and code are treated as
        // numbers and the rest as text; any table other than people fails the test.
        const auto resolve = [](const QString& table, const QString& column) -> ResolvedField {
            EXPECT_EQ(table, "people");
            const bool number = column == "id" || column == "code";
            return {column, number ? FieldKind::Number : FieldKind::Text};
        };
        // An empty translated condition means no filter, so it becomes "1 = 1".
        const SqlCondition condition = TranslateFormula(SelectionFormula(search), resolve);
        return Ids(DbConnection::exec("select id from people where " +
                                          (condition.sql.isEmpty() ? QString("1 = 1") : condition.sql) +
                                          " order by id",
                                      condition.binds));
    }
};

// Each case is run through both paths, and both must return exactly the expected ids.
TEST_F(SearchCriteriaTest, TheListAndThePrintPickTheSameRows)
{
    struct Case {
        const char* label;
        std::function<void(SearchCriteria&)> build;
        QList<int> rows;
    };
    const Case cases[] = {
        {"nothing", [](SearchCriteria&) {}, {1, 2, 3, 4}},
        {"code", [](SearchCriteria& s) { s.chosen("people.code", 1); }, {1, 3}},
        {"All", [](SearchCriteria& s) { s.chosen("people.code", 0); }, {1, 2, 3, 4}},
        {"any letter case", [](SearchCriteria& s) { s.contains({"people.first"}, "ANN"); }, {1, 3}},
        {"quote", [](SearchCriteria& s) { s.contains({"people.first", "people.last"}, "o'b"); }, {1}},
        {"percent", [](SearchCriteria& s) { s.contains({"people.note"}, "50%"); }, {1}},
        {"underscore", [](SearchCriteria& s) { s.contains({"people.last"}, "h_j"); }, {2}},
        {"star", [](SearchCriteria& s) { s.contains({"people.note"}, "a*b"); }, {2}},
        {"question mark", [](SearchCriteria& s) { s.contains({"people.note"}, "b?c"); }, {2}},
        {"backslash", [](SearchCriteria& s) { s.contains({"people.note"}, "c\\d"); }, {2}},
        {"blank text", [](SearchCriteria& s) { s.contains({"people.note"}, "  "); }, {1, 2, 3, 4}},
        {"full name", [](SearchCriteria& s) { s.containsName("people.first", "people.last", "marie lee"); }, {3}},
        {"name without a first name",
         [](SearchCriteria& s) { s.containsName("people.first", "people.last", "null"); },
         {4}},
        {"all of them",
         [](SearchCriteria& s) {
             // Code 1 keeps rows 1 and 3, and "off" in first name or note keeps both. Row 3 then
             // drops out at the name words, since "ann-marie Lee" has no "o".
             s.chosen("people.code", 1);
             s.contains({"people.first", "people.note"}, "off");
             s.containsName("people.first", "people.last", "n o");
         },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SearchCriteria search;
        c.build(search);
        EXPECT_EQ(Listed(search), c.rows);
        EXPECT_EQ(Printed(search), c.rows);
    }
}

TEST_F(SearchCriteriaTest, AListOnlyCriterionLeavesThePrintAlone)
{
    SearchCriteria search;
    // The note criterion is marked list-only, so the list applies both criteria while the print
    // formula holds the code alone. The print therefore also shows row 3.
    search.chosen("people.code", 1).contains({"people.note"}, "50%", Reach::ListOnly);
    EXPECT_EQ(Listed(search), QList<int>({1}));
    EXPECT_EQ(Printed(search), QList<int>({1, 3}));
    EXPECT_EQ(SelectionFormula(search), "{people.code}=1");
}

}  // namespace
}  // namespace tovra::test
