#pragma once

#include "reports/formula_translator.h"
#include "reports/report_definition.h"
#include "reports/report_row_order.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tovra {

/// What a request asks of a report: the selection formula and the formula text values
/// ('Mar 01, 2024', 'All') of the report parameters.
struct ReportParameters {
    QString selection{};
    QString dateFromText{};
    QString dateToText{};
    QString madeByText{};
};

/// The lines above a report's rows.
struct ReportHeading {
    QString clinicName;
    QString title;
    QString period;  ///< "From Mar 01, 2024 to Mar 31, 2024"; empty when not printed
    QString madeBy;  ///< "Made by: All"; empty when not printed
    QDate printedOn;
};

/// A report ready to be laid out, printed or exported: what to read, not the rows read.
/// Its rows are read as they are printed (ReportCursor), so a report of a million rows
/// needs no more memory than one of a hundred. A definition that rearranges its rows (a
/// tree of a few dozen categories) has them read whole once, into `heldRows`.
struct ReportData {
    const ReportDefinition* definition = nullptr;
    ReportHeading heading;
    SqlCondition selection;  ///< the selection formula, translated
    std::shared_ptr<const std::vector<ReportRow>> heldRows;
    /// The report's order made unique, when it can be: its rows are then read in chunks.
    std::optional<ReportRowOrder> rowOrder;
};

/// Reads report `number` of the catalogue from DbConnection with the clinic's name from
/// `setup`. Throws FormulaError for a bad selection or formula value, DbError otherwise
/// (a number outside the catalogue, a report not built yet, a failing query).
ReportData LoadReport(int number, const ReportParameters& parameters);

/// A report of a definition of our own with the selection formula applied. Throws like
/// LoadReport.
ReportData PrepareReport(const ReportDefinition& definition, const ReportHeading& heading,
                         const QString& selection);

/// The number of rows the report prints (lines for a report whose records take several).
qint64 CountReportRows(const ReportData& data);

/// The grand totals of the columns totalled once per record, in cents, each record counted
/// once however many rows it prints; 0 for the other columns.
std::vector<qint64> OncePerRecordTotals(const ReportData& data);

/// The rows of a definition with the selection formula applied, read whole. Only for
/// small lists and tests: printing reads through ReportCursor. Throws like LoadReport.
std::vector<ReportRow> ReadReportRows(const ReportDefinition& definition, const QString& selection);
std::vector<ReportRow> ReadReportRows(const ReportData& data);

/// Reads a report's rows in order, one at a time, from row `first` (from 0) on; `limit`
/// rows at most when it is positive. Other statements may run on DbConnection between two
/// rows. Throws DbError when the read fails.
///
/// A report with a unique order is read in chunks of a few thousand rows, each read whole
/// by a statement of its own that continues after the last row of the chunk before. No
/// statement stays open between chunks, so a long report never holds a database file's
/// read lock for long and other PCs' saves go through while it prints. A report without
/// such an order is read by one statement (on the server, on a connection of its own).
class ReportCursor {
public:
    ReportCursor(const ReportData& data, qint64 first = 0, qint64 limit = 0);
    /// Reads a report read in chunks from the row after the one whose order values are
    /// `after` (as orderValues() gave them), wherever other PCs' saves have moved it since;
    /// any other report from row `first`.
    ReportCursor(const ReportData& data, const std::vector<QVariant>& after, qint64 first, qint64 limit);
    /// Reads `rows`, read before, in place of the database; they must outlive the cursor.
    ReportCursor(const ReportData& data, const std::vector<ReportRow>& rows);
    ~ReportCursor();

    /// Fills `row` with the next row; false after the last.
    bool next(ReportRow& row);
    /// The order values of the row next() gave last, for a report read in chunks; empty
    /// for any other.
    std::vector<QVariant> orderValues() const;

private:
    class OwnConnection;

    void readChunk();

    const ReportData& data_;
    std::unique_ptr<OwnConnection> connection_;  ///< outlives query_, which reads on it
    QSqlQuery query_;  ///< the one statement of a report read without chunks
    const std::vector<ReportRow>* held_ = nullptr;  ///< rows read before, or the chunk read last
    std::size_t next_ = 0;  ///< next of the held rows
    std::size_t end_ = 0;
    std::vector<ReportRow> chunk_;
    std::vector<QVariant> lastOrderValues_;  ///< of the chunk's last row, where the next starts
    std::vector<QVariant> chunkOrderValues_;  ///< of each row of the chunk, one after the other
    qint64 skip_ = 0;       ///< rows skipped before the first chunk
    qint64 remaining_ = -1;  ///< rows still to read when limited, or -1
    qint64 chunkRows_ = 0;   ///< rows the next chunk reads at most
    bool moreChunks_ = false;
};

}  // namespace tovra
