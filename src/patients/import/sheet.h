#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tovra {

/// One row of a worksheet or CSV file: its number as a spreadsheet shows it (1 is the first
/// row) and its cells from the first column on, as text.
struct SheetRow {
    int number = 0;
    QStringList cells;
};
using SheetRows = QList<SheetRow>;

/// A file that cannot be read as a patient list: unreadable, damaged, of another kind, or
/// without the sheet or columns the import needs. The message names the file or row.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// A numeric cell as a person reads it: whole numbers without a decimal point or exponent
/// (a mobile number typed as a number stays all digits), others with up to 15 digits.
QString SheetNumberText(double value);

}  // namespace tovra
