#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace tovra {

/// How a column's stored values are printed.
enum class ColumnFormat {
    Text,
    Number,
    Amount,  ///< cents, printed "###,###,##0.00" and right-aligned
    Date,    ///< ISO text, printed "MMM dd, yyyy"
};

struct ReportColumn {
    QString header;
    QString expression;  ///< SQL over the report's table aliases, written in our own code
    ColumnFormat format = ColumnFormat::Text;
    double width = 1;    ///< share of the printable width, relative to the other columns
    bool total = false;  ///< an amount summed for each group and for the whole report
    /// With `total`: the value is its record's, repeated on each of the record's rows (an
    /// invoice's net beside each of its lines), so the totals count it once per record,
    /// the grand total too, though a record's rows may sit in several groups.
    bool totalOncePerRecord = false;
};

/// A table the report reads: its name in selection formulas ({name.column}), the table it
/// stands for, and its alias in the report's SQL. A table read twice gets two sources.
struct ReportSource {
    QString formulaName;
    QString table;
    QString alias;
    /// Set for a table of which each printed record has several rows and which `from` does
    /// not join (an invoice's lines in a list of invoices): how its rows link to the record
    /// ("t.inv_id = a.inv_id"). A selection on its fields picks the records any of whose
    /// rows meets it.
    QString anyRowLink{};
};

/// Rows with the same key form a group, headed by its label. The report's order must keep
/// each group's rows together.
struct ReportGrouping {
    QString caption;  ///< "Speciality"
    QString keyExpression;
    QString labelExpression;
};

/// One printed record.
struct ReportRow {
    std::vector<QVariant> values;  ///< one per column
    std::vector<QVariant> keys;    ///< one per key expression
    QVariant groupKey;
    QString groupLabel;
    int indent = 0;  ///< levels the first column is moved right (trees)
    /// False for the further lines of a record printed over several lines: the counts of
    /// records take only the first.
    bool startsRecord = true;
    QVariant recordKey;  ///< see ReportDefinition::recordKey
};

/// Everything the engine needs to print one report. Its SQL is
///   select <columns> from <from> where <condition> and (<selection>) order by <orderBy>
/// with the selection formula translated against `sources`.
struct ReportDefinition {
    std::vector<ReportSource> sources;
    QString from;
    QString condition;  ///< always applied; empty for none
    QString orderBy;
    std::vector<ReportColumn> columns;
    /// Values read with each row but not printed, for `arrange` (ids, parent ids).
    QStringList keyExpressions;
    /// Expressions that tell every row from the others, for a `from` that joins subqueries:
    /// long reports are read in chunks ordered by them after `orderBy`. Without them, the
    /// keys of the tables `from` joins are used.
    QStringList rowKey;
    std::optional<ReportGrouping> grouping;
    /// Tells the records apart, for columns totalled once per record; within a group, a
    /// record's rows must follow each other in the report's order.
    QString recordKey;
    bool numbered = true;  ///< a first column "No" counting the rows 1, 2, 3...
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int bodyPoints = 9;  ///< the rows' text size; a list of many columns prints smaller
    /// Reorders or indents the rows after they are read (for example into a tree).
    std::function<void(std::vector<ReportRow>&)> arrange;
};

}  // namespace tovra
