/*
 * Builds a report's reading plan and reads its rows. PrepareReport translates the selection
 * formula and chooses one of three ways to read: a definition with `arrange` is read whole at once
 * into held rows; one with a unique row order is read in chunks; any other is read by a single
 * statement. ReportCursor serves rows one at a time in each of these modes. It refills chunks by
 * continuing after the order values of the previous chunk's last row, so no statement stays open
 * between chunks. Counts and once-per-record totals run their own statements, built with the same
 * WhereClause as the rows.
 */
#include "reports/report_data.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/money.h"
#include "data/query_rows.h"
#include "reports/report_catalogue.h"
#include "reports/report_fields.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace tovra {
namespace {

/// A server result longer than this, of a report read without chunks, is streamed on a
/// connection of its own; a shorter one (a page of the viewer) is read whole on DbConnection.
constexpr qint64 kRowsReadWhole = 1000;

/// Rows read by the first statement of a report read in chunks: the file's read lock is held
/// for a few milliseconds at a time. Each further chunk reads twice as many rows as the one
/// before, up to the largest, because a statement whose order no index gives sorts every row
/// still to come each time: a long report then costs a few such sorts, not one per 4,000
/// rows. The rows of the largest chunk, with their order values, take about ten megabytes.
constexpr qint64 kFirstChunkRows = 4000;
// Chunk sizes run 4,000, 8,000, 16,000, 16,000 and so on, because readChunk doubles the size after
// each chunk and caps it here.
constexpr qint64 kLargestChunkRows = 16000;

// Joins the non-empty parts with " and " and returns an empty string when all three are empty. The
// selection is parenthesised so that an "or" inside it stays within its own term. The parts follow
// the order in which their binds are appended: the selection's first, then those that `after` was
// built with.
QString WhereClause(const ReportDefinition& definition, const SqlCondition& selection,
                    const QString& after = QString())
{
    QStringList conditions;
    if (!definition.condition.isEmpty())
        conditions << definition.condition;
    if (!selection.sql.isEmpty())
        conditions << u'(' + selection.sql + u')';
    if (!after.isEmpty())
        conditions << after;
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

/// What ReadRow reads, in its order.
QStringList RowExpressions(const ReportDefinition& definition)
{
    // ChunkStatement appends the order terms after these expressions, and readChunk reads the
    // first term at the index equal to this list's size. This list and ReadRow must therefore grow
    // together.
    QStringList expressions;
    for (const ReportColumn& column : definition.columns)
        expressions << column.expression;
    expressions << definition.keyExpressions;
    if (definition.grouping)
        expressions << definition.grouping->keyExpression << definition.grouping->labelExpression;
    if (!definition.recordKey.isEmpty())
        expressions << definition.recordKey;
    return expressions;
}

// Has no limit of its own; a single-statement ReportCursor appends "limit ? offset ?" after the
// order by.
QString SelectStatement(const ReportDefinition& definition, const SqlCondition& selection)
{
    QString sql = QStringLiteral("select ") + RowExpressions(definition).join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + definition.from + WhereClause(definition, selection);
    if (!definition.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + OrderWithNullsAsSqlite(definition.orderBy);
    return sql;
}

/// The rows of a chunk, after the row whose order values are `after` when it is set, with
/// the values of the order's terms after the values ReadRow reads.
QString ChunkStatement(const ReportDefinition& definition, const SqlCondition& selection,
                       const ReportRowOrder& order, const QString& after)
{
    // The placeholders run selection binds, then continuation binds, then the limit, so readChunk
    // must append the chunk size after order.after has added its binds.
    QStringList expressions = RowExpressions(definition);
    for (const ReportRowOrder::Term& term : order.terms())
        expressions << term.expression;
    return QStringLiteral("select ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
           definition.from + WhereClause(definition, selection, after) + QStringLiteral(" order by ") +
           order.orderBy() + QStringLiteral(" limit ?");
}

// Reads by position: columns first, then keys, then group key and label, then record key. With 3
// columns, 2 keys and a grouping, the group key is at 5, its label at 6 and the record key at 7.
// Indent and startsRecord are reset because a caller may pass the same row again; `arrange` may
// change them afterwards.
void ReadRow(const QSqlQuery& stored, const ReportDefinition& definition, ReportRow& row)
{
    const int columnCount = static_cast<int>(definition.columns.size());
    const int keyCount = static_cast<int>(definition.keyExpressions.size());
    row.values.resize(definition.columns.size());
    for (int column = 0; column < columnCount; ++column)
        row.values[static_cast<std::size_t>(column)] = stored.value(column);
    row.keys.resize(definition.keyExpressions.size());
    for (int key = 0; key < keyCount; ++key)
        row.keys[static_cast<std::size_t>(key)] = stored.value(columnCount + key);
    int next = columnCount + keyCount;
    if (definition.grouping) {
        row.groupKey = stored.value(next++);
        row.groupLabel = stored.value(next++).toString();
    }
    if (!definition.recordKey.isEmpty())
        row.recordKey = stored.value(next);
    row.indent = 0;
    row.startsRecord = true;
}

// `arrange` runs only after every row is read, since rearranging into a tree needs all of them.
std::vector<ReportRow> ReadAll(const ReportDefinition& definition, const SqlCondition& selection)
{
    QSqlQuery query = DbConnection::exec(SelectStatement(definition, selection), selection.binds);
    std::vector<ReportRow> rows;
    for (const QSqlQuery& stored : QueryRows(query)) {
        rows.emplace_back();
        ReadRow(stored, definition, rows.back());
    }
    if (definition.arrange)
        definition.arrange(rows);
    return rows;
}

QString ClinicNameFromSetup()
{
    return DbConnection::scalar(QStringLiteral("select setup_clinic from setup")).toString().trimmed();
}

// A date is shown only when the catalogue entry uses it and its formula text is not empty. Only a
// "to" date gives "Up to …", and neither gives an empty period that is not printed.
QString PeriodText(const CatalogueEntry& entry, const ReportParameters& parameters)
{
    const QString from = entry.values.contains(FormulaValue::DateFrom) ? FormulaTextValue(parameters.dateFromText)
                                                                        : QString();
    const QString to = entry.values.contains(FormulaValue::DateTo) ? FormulaTextValue(parameters.dateToText)
                                                                    : QString();
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("From %1 to %2").arg(from, to);
    if (!from.isEmpty())
        return QStringLiteral("From %1").arg(from);
    if (!to.isEmpty())
        return QStringLiteral("Up to %1").arg(to);
    return QString();
}

// Empty when the entry does not use MadeBy or its value translates to empty text, so the heading
// drops the line.
QString MadeByText(const CatalogueEntry& entry, const ReportParameters& parameters)
{
    if (!entry.values.contains(FormulaValue::MadeBy))
        return QString();
    const QString madeBy = FormulaTextValue(parameters.madeByText);
    return madeBy.isEmpty() ? QString() : QStringLiteral("Made by: %1").arg(madeBy);
}

}  // namespace

// The translation runs first and can throw before any read. A definition with `arrange` is read
// here, once, into shared held rows. Any other gets ReportRowOrder::Of, and when that yields
// nothing the cursor falls back to one statement.
ReportData PrepareReport(const ReportDefinition& definition, const ReportHeading& heading, const QString& selection)
{
    ReportData data;
    data.definition = &definition;
    data.heading = heading;
    data.selection = TranslateFormula(selection, ReportFieldResolver(definition));
    if (definition.arrange)
        data.heldRows = std::make_shared<const std::vector<ReportRow>>(ReadAll(definition, data.selection));
    else
        data.rowOrder = ReportRowOrder::Of(definition);
    return data;
}

// A number missing from the catalogue and a catalogued report without a definition raise different
// errors. The heading, including the query for the clinic's name, is built before the selection is
// translated.
ReportData LoadReport(int number, const ReportParameters& parameters)
{
    const CatalogueEntry* entry = FindCatalogueEntry(number);
    if (!entry)
        throw DbError(QStringLiteral("There is no report number %1.").arg(number));
    const ReportDefinition* definition = FindReportDefinition(number);
    if (!definition)
        throw DbError(QStringLiteral("The report \"%1\" is not available yet.").arg(entry->title));

    ReportHeading heading;
    heading.title = entry->title;
    heading.period = PeriodText(*entry, parameters);
    heading.madeBy = MadeByText(*entry, parameters);
    heading.clinicName = ClinicNameFromSetup();
    heading.printedOn = QDate::currentDate();
    return PrepareReport(*definition, heading, parameters.selection);
}

// Held rows are counted as `arrange` left them. Otherwise a count(*) over `from` with the same
// where clause runs, without ordering.
qint64 CountReportRows(const ReportData& data)
{
    if (data.heldRows)
        return static_cast<qint64>(data.heldRows->size());
    const ReportDefinition& definition = *data.definition;
    return DbConnection::scalar(QStringLiteral("select count(*) from ") + definition.from +
                                    WhereClause(definition, data.selection),
                                data.selection.binds)
        .toLongLong();
}

// Builds "select sum(v1), sum(v2) from (select distinct recordKey, e1 as v1, e2 as v2 from … where
// …) records". `distinct` collapses a record's repeated rows into one, so each record's value is
// summed once. The aliases start at v1 because the record key holds index 0 of `values`.
std::vector<qint64> OncePerRecordTotals(const ReportData& data)
{
    const ReportDefinition& definition = *data.definition;
    QStringList values{definition.recordKey};
    QStringList sums;
    for (const ReportColumn& column : definition.columns) {
        if (column.total && column.totalOncePerRecord) {
            sums << QStringLiteral("sum(v%1)").arg(values.size());
            values << QStringLiteral("%1 as v%2").arg(column.expression).arg(values.size());
        }
    }
    std::vector<qint64> totals(definition.columns.size(), 0);
    // With no flagged column, no query runs and every total stays 0.
    if (sums.isEmpty())
        return totals;
    QSqlQuery query = DbConnection::exec(QStringLiteral("select %1 from (select distinct %2 from %3%4) records")
                                             .arg(sums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                                  definition.from, WhereClause(definition, data.selection)),
                                         data.selection.binds);
    // The aggregate gives one row, whose sums are read in the order they were built, with `sum`
    // advancing only on flagged columns.
    NextRow(query);
    int sum = 0;
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        if (definition.columns[column].total && definition.columns[column].totalOncePerRecord)
            totals[column] = Money::fromDb(query.value(sum++)).cents();
    }
    return totals;
}

std::vector<ReportRow> ReadReportRows(const ReportDefinition& definition, const QString& selection)
{
    return ReadAll(definition, TranslateFormula(selection, ReportFieldResolver(definition)));
}

std::vector<ReportRow> ReadReportRows(const ReportData& data)
{
    // Returns a copy of the held rows; the shared vector itself stays unchanged.
    if (data.heldRows)
        return *data.heldRows;
    return ReadAll(*data.definition, data.selection);
}

/// The database server's driver streams a forward-only result row by row but drops the rest
/// of it when another statement runs on its connection meanwhile (every result read on
/// DbConnection is therefore read whole there). A long read without chunks on the server gets a
/// connection of its own, closed with the cursor.
class ReportCursor::OwnConnection {
public:
    // The counter gives each instance its own connection name, so several cursors can stream side
    // by side.
    OwnConnection() : name_(QStringLiteral("tovra-report-rows-%1").arg(++opened_))
    {
        DbConnection::openBeside(name_);
    }
    // query_ is declared after connection_ in ReportCursor, so it is destroyed before this closes
    // and removes the connection.
    ~OwnConnection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    QSqlQuery stream(const QString& sql, const QVariantList& binds) const
    {
        return DbConnection::streamOn(QSqlDatabase::database(name_, false), sql, binds);
    }

private:
    static inline int opened_ = 0;
    QString name_;
};

ReportCursor::ReportCursor(const ReportData& data, qint64 first, qint64 limit) : ReportCursor(data, {}, first, limit)
{
}

// Held rows: `first` is clamped into the vector and `end_` stops `limit` rows later; with 100
// rows, first 90 and limit 20, rows 90 to 99 are read. Chunks: a non-empty `after` continues after
// that row and ignores `first`; otherwise `first` becomes an offset on the first chunk. The first
// chunk is read here, so a failing read throws from the constructor.
ReportCursor::ReportCursor(const ReportData& data, const std::vector<QVariant>& after, qint64 first, qint64 limit)
    : data_(data)
{
    if (data.heldRows) {
        const std::size_t size = data.heldRows->size();
        held_ = data.heldRows.get();
        next_ = std::min(static_cast<std::size_t>(std::max<qint64>(first, 0)), size);
        end_ = limit > 0 ? std::min(size, next_ + static_cast<std::size_t>(limit)) : size;
        return;
    }
    if (data.rowOrder) {
        held_ = &chunk_;
        lastOrderValues_ = after;
        skip_ = after.empty() ? std::max<qint64>(first, 0) : 0;
        remaining_ = limit > 0 ? limit : -1;
        chunkRows_ = kFirstChunkRows;
        moreChunks_ = true;
        readChunk();
        return;
    }
    QString sql = SelectStatement(*data.definition, data.selection);
    QVariantList binds = data.selection.binds;
    // SQL needs a limit before an offset, so an offset alone gets the largest qint64 as its limit.
    if (first > 0 || limit > 0) {
        sql += QStringLiteral(" limit ? offset ?");
        binds << (limit > 0 ? limit : std::numeric_limits<qint64>::max()) << first;
    }
    // A read with no limit, or a limit over 1000 rows, counts as long.
    const bool longRead = limit <= 0 || limit > kRowsReadWhole;
    if (longRead && CurrentEngine() == SqlEngine::Postgres) {
        connection_ = std::make_unique<OwnConnection>();
        query_ = connection_->stream(sql, binds);
    } else {
        query_ = DbConnection::exec(sql, binds);
    }
}

// Serves `rows` by copy, reading nothing from the database.
ReportCursor::ReportCursor(const ReportData& data, const std::vector<ReportRow>& rows)
    : data_(data), held_(&rows), end_(rows.size())
{
}

ReportCursor::~ReportCursor() = default;

// The size is the smaller of the rows still allowed and the chunk size. With limit 10,000: 4,000
// (6,000 left), then 6,000 (0 left), then size 0, which ends the chunks without a query. `skip_`
// is applied once, to the first statement only.
void ReportCursor::readChunk()
{
    const qint64 size = remaining_ >= 0 ? std::min(remaining_, chunkRows_) : chunkRows_;
    chunkRows_ = std::min(chunkRows_ * 2, kLargestChunkRows);
    chunk_.clear();
    next_ = end_ = 0;
    moreChunks_ = size > 0;
    if (!moreChunks_)
        return;

    const ReportDefinition& definition = *data_.definition;
    const ReportRowOrder& order = *data_.rowOrder;
    QVariantList binds = data_.selection.binds;
    const QString after = lastOrderValues_.empty() ? QString() : order.after(lastOrderValues_, binds);
    QString sql = ChunkStatement(definition, data_.selection, order, after);
    binds << size;
    if (skip_ > 0) {
        sql += QStringLiteral(" offset ?");
        binds << skip_;
        skip_ = 0;
    }
    QSqlQuery query = DbConnection::exec(sql, binds);
    const int firstOrderColumn = static_cast<int>(RowExpressions(definition).size());
    const int terms = static_cast<int>(order.terms().size());
    chunkOrderValues_.clear();
    for (const QSqlQuery& stored : QueryRows(query)) {
        chunk_.emplace_back();
        ReadRow(stored, definition, chunk_.back());
        for (int term = 0; term < terms; ++term)
            chunkOrderValues_.push_back(stored.value(firstOrderColumn + term));
    }
    if (!chunk_.empty())
        lastOrderValues_.assign(chunkOrderValues_.end() - terms, chunkOrderValues_.end());
    query.finish();  // the statement ends here: nothing holds the file's read lock between chunks
    end_ = chunk_.size();
    // A chunk shorter than asked means the result is exhausted. A full chunk that happens to end
    // it costs one more, empty, statement.
    moreChunks_ = static_cast<qint64>(end_) == size;
    if (remaining_ >= 0)
        remaining_ -= static_cast<qint64>(end_);
}

// The order values of row i of the chunk sit at i × terms; with 2 terms and next_ at 3, they are
// entries 4 and 5. Empty before the first next() and in the other modes.
std::vector<QVariant> ReportCursor::orderValues() const
{
    if (held_ != &chunk_ || next_ == 0)
        return {};
    const std::size_t terms = data_.rowOrder->terms().size();
    const auto first = chunkOrderValues_.begin() + static_cast<std::ptrdiff_t>((next_ - 1) * terms);
    return {first, first + static_cast<std::ptrdiff_t>(terms)};
}

// Chunk rows are moved out, since the cursor never revisits them. Held rows are copied, because
// they belong to ReportData or the caller.
bool ReportCursor::next(ReportRow& row)
{
    if (held_) {
        if (next_ >= end_ && held_ == &chunk_ && moreChunks_)
            readChunk();
        if (next_ >= end_)
            return false;
        if (held_ == &chunk_)
            row = std::move(chunk_[next_++]);
        else
            row = (*held_)[next_++];
        return true;
    }
    // After finish() the query is inactive, so further calls keep returning false.
    if (!query_.isActive())
        return false;
    if (!NextRow(query_)) {
        query_.finish();  // lets go of the database's read lock at once
        return false;
    }
    ReadRow(query_, *data_.definition, row);
    return true;
}

}  // namespace tovra
