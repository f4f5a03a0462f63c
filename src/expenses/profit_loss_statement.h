#pragma once

#include "data/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

namespace tovra {

// The profit and loss statement of a period: what was received against the period's
// invoices ("Sales"), then the period's expenses per category, each headed by its top-level
// category, as negative values.

struct StatementLine {
    QString description;  ///< expense lines under a heading carry five leading spaces
    Money value;          ///< income positive, expenses negative, headings 0
};

struct StatementPeriod {
    QDate from;
    QDate to;
    qint64 doctor = 0;  ///< 0: the whole clinic
};

/// What one part of the statement counts: the rows picked by `fromWhere` (its values bound
/// in `binds`), each worth `amount`, dated by `date`.
struct StatementSource {
    QString amount;
    QString date;
    QString fromWhere;
    QVariantList binds;
};

/// The period's income: payments, refunds included, against the invoices dated in it.
StatementSource IncomeSource(const StatementPeriod& period);
/// The period's expenses that have a category, each worth its rounded total.
StatementSource ExpenseSource(const StatementPeriod& period);

/// Computes the statement. Throws DbError.
std::vector<StatementLine> ComputeStatement(const StatementPeriod& period);

/// Computes the statement and stores it as the table `p_l_report` (replacing the one
/// stored) in one transaction; returns the lines stored. Throws DbError.
std::vector<StatementLine> StoreStatement(const StatementPeriod& period);

/// While one lives, the profit and loss report prints these lines instead of reading
/// `p_l_report`, so a PC prints the statement it computed even when another PC has stored
/// its own since.
class PrintedStatement {
public:
    explicit PrintedStatement(const std::vector<StatementLine>& lines);
    ~PrintedStatement();
    PrintedStatement(const PrintedStatement&) = delete;
    PrintedStatement& operator=(const PrintedStatement&) = delete;

    /// The lines being printed, or nullptr when none are held.
    static const std::vector<StatementLine>* lines();
};

/// The doctor's id for the name the statement is made for ("All" or a doctor's full name,
/// as the doctor list shows it): 0 for "All", -1 for no such doctor. Throws DbError.
qint64 StatementDoctor(const QString& name);

}  // namespace tovra
