#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <stdexcept>

namespace tovra {

/// A typed amount that does not fit the money type. The message is meant for the user.
class MoneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An exact amount of money in integer cents. Stored in the database as cents too.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    /// Reads a typed amount: the thousands separator "," is ignored and the leading number
    /// is taken ("12.5x" is 12.50); a text without a leading number reads as 0. More than two
    /// decimals are rounded half away from zero. Throws MoneyError for an amount beyond
    /// what a whole number of cents holds (about 92 million billion).
    static Money parse(const QString& text);
    /// A stored amount (cents) read from a query; Null reads as 0.
    static Money fromDb(const QVariant& value) { return Money(value.toLongLong()); }

    constexpr qint64 cents() const { return cents_; }
    QVariant toDb() const { return QVariant::fromValue<qint64>(cents_); }
    bool isZero() const { return cents_ == 0; }

    /// "###,###,##0.00", e.g. "1,234,567.50", "-12.00".
    QString formatted() const;
    /// "0.00", e.g. "1234567.50".
    QString plain() const;

    /// This amount times percent / 100, rounded to the cent half away from zero.
    Money percent(double percent) const;
    Money times(double factor) const;

    constexpr Money operator+(Money other) const { return Money(cents_ + other.cents_); }
    constexpr Money operator-(Money other) const { return Money(cents_ - other.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    Money& operator+=(Money other) { cents_ += other.cents_; return *this; }
    Money& operator-=(Money other) { cents_ -= other.cents_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};

}  // namespace tovra
