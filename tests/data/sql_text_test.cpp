/*
 * Checks the SQL text helpers: quote doubling, LIKE contains patterns that escape '%', '_' and
 * backslash with a backslash, and name checking that throws DbError for anything that is not a
 * plain identifier.
 */
#include "data/db_error.h"
#include "data/sql_text.h"
#include "support/clinic_test.h"

using namespace tovra;

namespace {

TEST(QuoteSqlTextTest, DoublesEverySingleQuote)
{
    EXPECT_EQ(QuoteSqlText("O'Brien's"), "O''Brien''s");
}

TEST(ContainsPatternTest, MatchesWildcardsAndTheEscapeLiterally)
{
    EXPECT_EQ(ContainsPattern("50%"), "%50\\%%");
    EXPECT_EQ(ContainsPattern("a_b\\c"), "%a\\_b\\\\c%");
    // Empty input gives "%%", which matches every value.
    EXPECT_EQ(ContainsPattern(""), "%%");
}

TEST(CheckedSqlNameTest, PassesIdentifiersOnly)
{
    EXPECT_EQ(CheckedSqlName("inv_pay_pat"), "inv_pay_pat");
    for (const char* name : {"", "1abc", "name; drop table x", "a b", "x'--"})
        EXPECT_THROW(CheckedSqlName(name), DbError) << name;
}

}  // namespace
