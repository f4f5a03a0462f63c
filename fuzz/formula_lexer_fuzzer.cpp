// Any text given to the selection formula lexer gives tokens that end with the one End
// token, or a FormulaError; never a crash, a hang or undefined behaviour.

#include "reports/formula_error.h"
#include "reports/formula_lexer.h"

#include <cstdint>
#include <cstdlib>

using tovra::FormulaToken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<FormulaToken> tokens;
    try {
        tokens = tovra::TokenizeFormula(formula);
    } catch (const tovra::FormulaError&) {
        return 0;
    }
    if (tokens.empty() || tokens.back().kind != FormulaToken::Kind::End)
        std::abort();
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const FormulaToken& token = tokens[i];
        bool sound = true;
        switch (token.kind) {
        case FormulaToken::Kind::Field: sound = !token.text.isEmpty() && !token.column.isEmpty(); break;
        case FormulaToken::Kind::Date: sound = token.date.isValid(); break;
        case FormulaToken::Kind::Number: sound = !token.text.isEmpty(); break;
        case FormulaToken::Kind::End: sound = false; break;
        default: break;
        }
        if (!sound)
            std::abort();
    }
    return 0;
}
