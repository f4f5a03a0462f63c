#pragma once

#include "reports/report_definition.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace tovra {

/// A report's order made unique by the keys of the tables its rows join, so its rows can be
/// read in chunks, each continuing right after the last row of the one before, however many
/// rows other PCs add or remove meanwhile. Missing values (NULL) sort as SQLite sorts them:
/// first in ascending order, last in descending order.
class ReportRowOrder {
public:
    struct Term {
        QString expression;
        bool descending = false;
    };

    /// The order of `definition` made unique, reading the tables' keys from DbConnection;
    /// nothing when it cannot be: a table without a primary key, a subquery without
    /// `rowKey`, a term with its own collation or place for NULLs.
    static std::optional<ReportRowOrder> Of(const ReportDefinition& definition);

    const std::vector<Term>& terms() const { return terms_; }
    /// The ORDER BY list, for DbConnection's engine.
    QString orderBy() const;
    /// A condition true for the rows after a row whose terms have the values `last`; the
    /// values it needs are appended to `binds`.
    QString after(const std::vector<QVariant>& last, QVariantList& binds) const;

private:
    QString afterFrom(std::size_t term, const std::vector<QVariant>& last, QVariantList& binds) const;

    std::vector<Term> terms_;
};

}  // namespace tovra
