#include "reports/formula_text.h"

#include "data/formats.h"

namespace tovra {

QString FormulaField(const QString& tableDotColumn)
{
    return u'{' + tableDotColumn + u'}';
}

QString FormulaText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString FormulaContains(const QString& text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return FormulaText(u'*' + pattern + u'*');
}

QString FormulaDate(const QDate& date)
{
    return u'#' + FormatDate(date) + u'#';
}

QString FormulaDateText(const QDate& date)
{
    return FormulaText(FormatDate(date));
}

QString FormulaAnd(const QStringList& conditions)
{
    QStringList present;
    for (const QString& condition : conditions) {
        if (!condition.trimmed().isEmpty())
            present << condition.trimmed();
    }
    if (present.size() == 1)
        return present.front();
    for (QString& condition : present)
        condition = u'(' + condition + u')';
    return present.join(QStringLiteral(" and "));
}

}  // namespace tovra
