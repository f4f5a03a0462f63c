/*
 * Converts between typed text and whole cents and formats cents back as text. parse reads a sign,
 * a whole part and up to two decimals, while the arithmetic helpers round each product to the
 * cent, half away from zero.
 */
#include "data/money.h"

#include <cmath>

namespace tovra {
namespace {

// Puts a comma before each digit that has a multiple of three digits after it. For "1234567" (n =
// 7) that means commas before indexes 1 and 4, giving "1,234,567".
QString GroupThousands(const QString& digits)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped.append(u',');
        grouped.append(digits.at(i));
    }
    return grouped;
}

[[noreturn]] void RefuseAmount(const QString& text)
{
    throw MoneyError(QStringLiteral("The amount %1 is too large.").arg(text.trimmed()).toStdString());
}

qint64 RoundHalfAwayFromZero(double value)
{
    return static_cast<qint64>(std::llround(value));
}

}  // namespace

Money Money::parse(const QString& text)
{
    // Commas are dropped anywhere in the text, not only between digit groups, so "1,2" reads as
    // 12.00.
    const QString s = QString(text).remove(u',').trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    bool anyDigit = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        const int digit = s[i].unicode() - '0';
        if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, digit, &whole))
            RefuseAmount(text);
        anyDigit = true;
        ++i;
    }
    qint64 cents = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int decimals = 0;
        int roundingDigit = 0;
        // Only the third decimal decides the rounding, and later digits are skipped. For "1.999",
        // cents is 99 and the rounding digit is 9, so cents becomes 100 and the total is 1 × 100 +
        // 100 = 200, that is 2.00.
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            const int digit = s[i].unicode() - '0';
            if (decimals < 2)
                cents = cents * 10 + digit;
            else if (decimals == 2)
                roundingDigit = digit;
            ++decimals;
            anyDigit = true;
            ++i;
        }
        // A single decimal counts tens of cents, so "0.5" gives 5 and then 50.
        for (int d = decimals; d < 2; ++d)
            cents *= 10;
        if (roundingDigit >= 5)
            ++cents;
    }
    if (!anyDigit)
        return Money();
    qint64 total = 0;
    if (__builtin_mul_overflow(whole, 100, &total) || __builtin_add_overflow(total, cents, &total))
        RefuseAmount(text);
    // Rounding works on the magnitude before the sign is applied, so "-0.125" reads as -0.13.
    return Money(negative ? -total : total);
}

QString Money::formatted() const
{
    const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
    const QString text = GroupThousands(QString::number(magnitude / 100)) + u'.' +
                         QString::number(magnitude % 100).rightJustified(2, u'0');
    return cents_ < 0 ? u'-' + text : text;
}

QString Money::plain() const
{
    const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
    const QString text = QString::number(magnitude / 100) + u'.' +
                         QString::number(magnitude % 100).rightJustified(2, u'0');
    return cents_ < 0 ? u'-' + text : text;
}

Money Money::percent(double percent) const
{
    return Money(RoundHalfAwayFromZero(static_cast<double>(cents_) * percent / 100.0));
}

Money Money::times(double factor) const
{
    return Money(RoundHalfAwayFromZero(static_cast<double>(cents_) * factor));
}

}  // namespace tovra
