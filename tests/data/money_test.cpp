/*
 * Tests Money, kept as a 64-bit count of cents, and the date formats: reading typed amounts,
 * refusing ones beyond the cent range, formatting, percentages, and converting dates to and from
 * the database.
 */
#include "data/formats.h"
#include "data/money.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tovra;

TEST(MoneyTest, ParsesTypedAmounts)
{
    const QList<QPair<QString, qint64>> cases = {
        {"1,234.5", 123450}, {"0.005", 1},   {"12.344", 1234}, {"abc", 0},  {"", 0},
        {"-3.10", -310},     {"7x", 700},    {".75", 75},      {"1,000,000", 100000000},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(Money::parse(text).cents(), cents) << text.toStdString();
}

TEST(MoneyTest, RefusesAmountsBeyondWholeCents)
{
    // The largest amount is qint64's maximum in cents; the negative limit is its negation, not the
    // minimum.
    EXPECT_EQ(Money::parse("92,233,720,368,547,758.07").cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::parse("-92233720368547758.07").cents(), -std::numeric_limits<qint64>::max());
    for (const char* tooLarge : {"92233720368547758.08", "99999999999999999", "-99999999999999999",
                                 "123456789012345678901234567890", "92233720368547758.075"}) {
        try {
            Money::parse(tooLarge);
            ADD_FAILURE() << "read " << tooLarge;
        } catch (const MoneyError& error) {
            // Each refusal carries the amount exactly as typed.
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("The amount %1 is too large.").arg(tooLarge));
        }
    }
}

TEST(MoneyTest, FormatsAmounts)
{
    EXPECT_EQ(Money::fromCents(123456789).formatted(), "1,234,567.89");
    EXPECT_EQ(Money::fromCents(5).formatted(), "0.05");
    EXPECT_EQ(Money::fromCents(-100000).formatted(), "-1,000.00");
    EXPECT_EQ(Money::fromCents(123456789).plain(), "1234567.89");
}

TEST(MoneyTest, PercentRoundsToTheCent)
{
    EXPECT_EQ(Money::fromCents(1005).percent(50).cents(), 503);  // 5.025 -> 5.03
    EXPECT_EQ(Money::fromCents(10000).percent(12.5).cents(), 1250);
    EXPECT_EQ((Money::fromCents(10) + Money::fromCents(20)).cents(), 30);
}

TEST(FormatsTest, DatesUseEnglishMonthNames)
{
    EXPECT_EQ(FormatDate(QDate(2026, 3, 5)), "Mar 05, 2026");
    // A stored date and time keeps only its date.
    EXPECT_EQ(FormatStoredDate("2026-12-01 10:15:00"), "Dec 01, 2026");
    EXPECT_EQ(DbDate(QDate(2026, 3, 5)).toString(), "2026-03-05");
    EXPECT_EQ(DateFromDb("2026-03-05"), QDate(2026, 3, 5));
}
