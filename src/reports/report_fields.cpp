/*
 * Resolves the `{table.column}` fields of a selection formula into SQL over the report's aliases.
 * The table must name one of the definition's sources, matched without regard to case. The column
 * must exist in that source's table in the open database. Each field is classed as money, number
 * or text for the translator.
 */
#include "reports/report_fields.h"

#include "data/db_connection.h"
#include "reports/formula_error.h"

#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>


namespace tovra {

// Entries must stay in lower case, because the resolver lower-cases "table.column" before looking
// it up.
const QStringList& MoneyColumns()
{
    static const QStringList columns = {
        "treatments.treat_price",  "ins_price.price",          "invoices.inv_paid",
        "inv_treatments.inv_price", "inv_payments.inv_pay_pat", "inv_payments.inv_pay_ins",
        "inv_amounts.inv_amount",  "expenses.exp_price",       "expenses_details.expenses_amount",
        "p_l_report.report_value",
    };
    return columns;
}

FieldResolver ReportFieldResolver(const ReportDefinition& definition)
{
    return [&definition](const QString& table, const QString& column) {
        const QString written = QStringLiteral("{%1.%2}").arg(table, column);
        const auto source = std::find_if(definition.sources.begin(), definition.sources.end(),
                                         [&table](const ReportSource& candidate) {
                                             return candidate.formulaName.compare(table, Qt::CaseInsensitive) == 0;
                                         });
        if (source == definition.sources.end())
            throw FormulaError(QStringLiteral("%1 names a table this report does not read").arg(written));
        // The real table name is looked up, not the alias, so two sources for the same table share
        // its columns.
        const QSqlRecord record = DbConnection::database().record(source->table);
        const int index = record.indexOf(column);
        if (index < 0)
            throw FormulaError(QStringLiteral("%1 is not a column of %2").arg(written, source->table));
        const QSqlField field = record.field(index);
        // Uses the database's spelling of the column, whatever case the formula wrote.
        ResolvedField resolved{source->alias + u'.' + field.name(), FieldKind::Text};
        if (!source->anyRowLink.isEmpty())
            resolved.anyRowFrom = QStringLiteral("from %1 %2 where %3").arg(source->table, source->alias,
                                                                          source->anyRowLink);
        // Money is tested first; otherwise any field whose type is not a string counts as a
        // number.
        if (MoneyColumns().contains((source->table + u'.' + field.name()).toLower()))
            resolved.kind = FieldKind::Money;
        else if (field.metaType().id() != QMetaType::QString)
            resolved.kind = FieldKind::Number;
        return resolved;
    };
}

}  // namespace tovra
