/*
 * Tests keys.h and largest_number.h: the next document number grows from the largest stored
 * number, compared by value over any length of digits; NextId gives the largest key plus one; and
 * IncrementDecimal adds one to a digit text. DocumentNumberTest numbers a one-column table of its
 * own on both engines.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/keys.h"
#include "data/largest_number.h"
#include "support/clinic_test.h"
#include "support/engines.h"

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

class DocumentNumberTest : public tovra::test::OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        DbConnection::exec(QStringLiteral("create table numbered (number text)"));
    }
    static void Store(const QStringList& numbers)
    {
        for (const QString& number : numbers)
            DbConnection::exec(QStringLiteral("insert into numbered values (?)"), {number});
    }
    static QString Next(int mode, const QString& prefix = QString())
    {
        return NextDocumentNumber(QStringLiteral("numbered"), QStringLiteral("number"), mode, prefix);
    }
};
TOVRA_ON_BOTH_ENGINES(DocumentNumberTest);

TEST_P(DocumentNumberTest, AutomaticNumbersCountFromTheLargestNumber)
{
    EXPECT_EQ(Next(1), "00001");
    Store({"00009"});
    EXPECT_EQ(Next(1), "00010");
    Store({"99999"});
    EXPECT_EQ(Next(1), "100000");
    Store({"100000"});
    // "99999" sorts after "100000" as text; numbering still goes on.
    EXPECT_EQ(Next(1), "100001");
}

TEST_P(DocumentNumberTest, PrefixedNumbersIgnoreOtherForms)
{
    EXPECT_EQ(Next(2, "INV"), "INV00001");
    Store({"INV00012", "00450", "OLD99999", "INVX1", "INV", "handwritten"});
    EXPECT_EQ(Next(2, "INV"), "INV00013");
    // Going back to plain numbers after a change of mode counts the plain ones only.
    EXPECT_EQ(Next(1), "00451");
    Store({"INV99999"});
    EXPECT_EQ(Next(2, "INV"), "INV100000");
}

TEST_P(DocumentNumberTest, HandTypedNumbersOfAnyLengthCountExactly)
{
    // 00000000000000000007 is 7 however many zeros it carries, and 1x is not a number, so 00041
    // stays the largest.
    Store({"00041", "00000000000000000007", "1x"});
    EXPECT_EQ(Next(1), "00042") << "leading zeros do not make a number larger";
    Store({"99999999999999999999"});
    // Twenty nines become a one followed by twenty zeros, beyond any 64-bit integer.
    EXPECT_EQ(Next(1), "100000000000000000000");
    Store({"PT123456789012345678901234567890"});
    // A prefixed number of thirty digits is incremented exactly in its last digit.
    EXPECT_EQ(Next(2, "PT"), "PT123456789012345678901234567891");
}

TEST(DecimalTextTest, Increment)
{
    const QList<std::pair<QString, QString>> cases = {
        {"0", "1"}, {"41", "42"}, {"99", "100"}, {"109", "110"}, {"00099", "00100"},
        {"18446744073709551615", "18446744073709551616"},
    };
    for (const auto& [digits, next] : cases)
        EXPECT_EQ(IncrementDecimal(digits), next) << digits.toStdString();
}

TEST_P(DocumentNumberTest, ManualAndUnknownModesGiveNoNumber)
{
    Store({"00001"});
    EXPECT_EQ(Next(3), "");
    EXPECT_EQ(Next(0), "");
}

using KeyTest = tovra::test::OnBothEngines<>;
TOVRA_ON_BOTH_ENGINES(KeyTest);

TEST_P(KeyTest, NextIdIsLargestKeyPlusOne)
{
    DbConnection::exec(QStringLiteral("create table keyed (id integer)"));
    EXPECT_EQ(NextId("keyed", "id"), 1);
    DbConnection::exec(QStringLiteral("insert into keyed values (41), (7)"));
    EXPECT_EQ(NextId("keyed", "id"), 42);
    // A table name carrying a second statement makes NextId throw DbError.
    EXPECT_THROW(NextId("keyed; drop table keyed", "id"), DbError);
}

}  // namespace
