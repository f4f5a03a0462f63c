// Any text given as a selection formula over a table t(text, number, money) is either
// refused with a FormulaError, or translated into a SQL condition that SQLite prepares and
// runs with exactly the values bound to it. Anything else (a crash, undefined behaviour,
// SQL that does not run) aborts.

#include "reports/formula_error.h"
#include "reports/formula_translator.h"

#include <QDate>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace tovra;

namespace {

ResolvedField Resolve(const QString& table, const QString& column)
{
    if (table.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0) {
        const QString name = column.toLower();
        if (name == u"text")
            return {QStringLiteral("t.text"), FieldKind::Text};
        if (name == u"number")
            return {QStringLiteral("t.number"), FieldKind::Number};
        if (name == u"money")
            return {QStringLiteral("t.money"), FieldKind::Money};
    }
    throw FormulaError(QStringLiteral("{%1.%2} is not a field of this report").arg(table, column));
}

sqlite3* Database()
{
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        sqlite3_exec(opened,
                     "create table t (text text, number integer, money integer);"
                     "insert into t values ('Seán', 12, 1250), (null, -3, 0), ('50% off', 0, 99999);",
                     nullptr, nullptr, nullptr);
        return opened;
    }();
    return db;
}

[[noreturn]] void Fail(const char* what, const QString& sql)
{
    std::fprintf(stderr, "%s: %s\nSQL: %s\n", what, sqlite3_errmsg(Database()), qPrintable(sql));
    std::abort();
}

void Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    SqlCondition condition;
    try {
        condition = TranslateFormula(formula, Resolve);
    } catch (const FormulaError&) {
        return 0;
    }
    if (condition.sql.isEmpty())
        return 0;
    // Inside a report's own condition and a grid's subquery, as the program runs it.
    const QString sql = QStringLiteral("select count(*) from (select * from t where t.number is not null and (%1) "
                                       "order by t.text) as grid_rows")
                            .arg(condition.sql);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(Database(), utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        Fail("the translated condition does not prepare", sql);
    if (sqlite3_bind_parameter_count(statement) != condition.binds.size())
        Fail("the bound values do not match the condition's marks", sql);
    for (int i = 0; i < condition.binds.size(); ++i)
        Bind(statement, i + 1, condition.binds[i]);
    if (sqlite3_step(statement) != SQLITE_ROW)
        Fail("the translated condition does not run", sql);
    sqlite3_finalize(statement);
    return 0;
}
