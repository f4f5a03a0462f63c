#pragma once

#include <QString>
#include <stdexcept>

namespace tovra {

/// A selection formula or formula text value that cannot be used. The message is meant for
/// the user and never holds SQL.
class FormulaError : public std::runtime_error {
public:
    explicit FormulaError(const QString& detail)
        : std::runtime_error(QStringLiteral("The report selection is not valid: %1").arg(detail).toStdString())
    {
    }
};

}  // namespace tovra
