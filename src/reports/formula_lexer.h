#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace tovra {

/// One token of a selection formula.
struct FormulaToken {
    enum class Kind {
        Field,   ///< {table.column}: `text` is the table, `column` the column
        Number,  ///< digits with an optional decimal part, as written
        Text,    ///< a quoted text, quotes removed and doubled quotes made single
        Date,    ///< #...#
        Word,    ///< and, or, not, like, in (lower-cased)
        Symbol,  ///< = <> < > <= >= + - ( ) [ ] ,
        End,
    };
    Kind kind = Kind::End;
    QString text{};
    QString column{};
    QDate date{};
};

/// The tokens of a formula, ending with an End token. Throws FormulaError.
std::vector<FormulaToken> TokenizeFormula(const QString& formula);

/// A date written the ways formulas and the report command write it: "MMM dd, yyyy",
/// "dd-MMM-yyyy" or "yyyy-MM-dd", English month names. Invalid when none fits.
QDate ParseFormulaDate(const QString& text);

}  // namespace tovra
