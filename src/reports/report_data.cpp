#include "reports/report_data.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/query_rows.h"
#include "reports/formula_translator.h"
#include "reports/report_catalogue.h"
#include "reports/report_fields.h"

#include <QStringList>

namespace tovra {
namespace {

QString SelectStatement(const ReportDefinition& definition, const SqlCondition& selection)
{
    QStringList expressions;
    for (const ReportColumn& column : definition.columns)
        expressions << column.expression;
    expressions << definition.keyExpressions;
    if (definition.grouping)
        expressions << definition.grouping->keyExpression << definition.grouping->labelExpression;

    QStringList conditions;
    if (!definition.condition.isEmpty())
        conditions << definition.condition;
    if (!selection.sql.isEmpty())
        conditions << u'(' + selection.sql + u')';

    QString sql = QStringLiteral("select ") + expressions.join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + definition.from;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!definition.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + OrderWithNullsAsSqlite(definition.orderBy);
    return sql;
}

QString ClinicNameFromSetup()
{
    return DbConnection::scalar(QStringLiteral("select setup_clinic from setup")).toString().trimmed();
}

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

QString MadeByText(const CatalogueEntry& entry, const ReportParameters& parameters)
{
    if (!entry.values.contains(FormulaValue::MadeBy))
        return QString();
    const QString madeBy = FormulaTextValue(parameters.madeByText);
    return madeBy.isEmpty() ? QString() : QStringLiteral("Made by: %1").arg(madeBy);
}

}  // namespace

std::vector<ReportRow> ReadReportRows(const ReportDefinition& definition, const QString& selection)
{
    const SqlCondition condition = TranslateFormula(selection, ReportFieldResolver(definition));
    QSqlQuery query = DbConnection::exec(SelectStatement(definition, condition), condition.binds);
    const int columnCount = static_cast<int>(definition.columns.size());
    const int keyCount = static_cast<int>(definition.keyExpressions.size());
    std::vector<ReportRow> rows;
    for (const QSqlQuery& stored : QueryRows(query)) {
        ReportRow row;
        row.values.reserve(definition.columns.size());
        for (int column = 0; column < columnCount; ++column)
            row.values.push_back(stored.value(column));
        for (int key = 0; key < keyCount; ++key)
            row.keys.push_back(stored.value(columnCount + key));
        if (definition.grouping) {
            row.groupKey = stored.value(columnCount + keyCount);
            row.groupLabel = stored.value(columnCount + keyCount + 1).toString();
        }
        rows.push_back(std::move(row));
    }
    if (definition.arrange)
        definition.arrange(rows);
    return rows;
}

ReportData LoadReport(int number, const ReportParameters& parameters)
{
    const CatalogueEntry* entry = FindCatalogueEntry(number);
    if (!entry)
        throw DbError(QStringLiteral("There is no report number %1.").arg(number));
    const ReportDefinition* definition = FindReportDefinition(number);
    if (!definition)
        throw DbError(QStringLiteral("The report \"%1\" is not available yet.").arg(entry->title));

    ReportData data;
    data.definition = definition;
    data.heading.title = entry->title;
    data.heading.period = PeriodText(*entry, parameters);
    data.heading.madeBy = MadeByText(*entry, parameters);
    data.heading.clinicName = ClinicNameFromSetup();
    data.heading.printedOn = QDate::currentDate();
    data.rows = ReadReportRows(*definition, parameters.selection);
    return data;
}

}  // namespace tovra
