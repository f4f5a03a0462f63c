/*
 * Splits a selection formula into tokens for the translator, and parses the dates written in it. A
 * Lexer walks the text with a single index and skips blanks between tokens. next() picks a scanner
 * by the current character; each scanner consumes its characters and returns one token, or throws
 * a FormulaError whose message the user sees. run() always ends the list with an End token, so the
 * parser can look at the current token without a bounds check. ParseFormulaDate serves both the #
 * dates here and callers reading dates elsewhere.
 */
#include "reports/formula_lexer.h"

#include "reports/formula_error.h"

#include <QLocale>
#include <QRegularExpression>

namespace tovra {
namespace {

// Words are compared lower-cased, so "AND" and "And" are accepted and stored as "and".
const QStringList kWords = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                            QStringLiteral("like"), QStringLiteral("in")};
// The two-character symbols come before their one-character prefixes, because the first match
// wins: "<=" becomes one token, not "<" followed by "=".
const QStringList kSymbols = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                              QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                              QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("("),
                              QStringLiteral(")"),  QStringLiteral("["),  QStringLiteral("]"),
                              QStringLiteral(",")};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// isLetterOrNumber accepts any Unicode letter, so a word in another script is read whole and then
// refused as an unknown word.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

/// Scans one formula from left to right.
class Lexer {
public:
    explicit Lexer(const QString& formula) : text_(formula) {}

    std::vector<FormulaToken> run()
    {
        std::vector<FormulaToken> tokens;
        for (skipBlanks(); at_ < text_.size(); skipBlanks())
            tokens.push_back(next());
        // A default token has kind End, which marks the end for the parser.
        tokens.push_back({});
        return tokens;
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && text_.at(at_).isSpace())
            ++at_;
    }

    /// The text up to the closing character, which is consumed; throws when there is none.
    QString until(QChar close, const char* what)
    {
        // at_ is already past the opening character, so the search finds the first closing one
        // after it; a closing character inside the value cannot be written.
        const qsizetype end = text_.indexOf(close, at_);
        if (end < 0)
            throw FormulaError(QStringLiteral("%1 is not closed").arg(QLatin1String(what)));
        const QString inside = text_.mid(at_, end - at_);
        at_ = end + 1;
        return inside;
    }

    FormulaToken next()
    {
        const QChar c = text_.at(at_);
        if (c == u'{')
            return field();
        if (c == u'\'' || c == u'"')
            return quoted(c);
        if (c == u'#')
            return date();
        if (IsDigit(c))
            return number();
        if (IsWordChar(c))
            return word();
        for (const QString& symbol : kSymbols) {
            // kSymbols is tried in order, which is why the longer symbols come first.
            if (QStringView(text_).mid(at_).startsWith(symbol)) {
                at_ += symbol.size();
                return {.kind = FormulaToken::Kind::Symbol, .text = symbol};
            }
        }
        throw FormulaError(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    FormulaToken field()
    {
        ++at_;
        const QString inside = until(u'}', "A field name in braces");
        // Both parts must be ASCII identifiers. Blanks around the whole name are allowed, so "{
        // invoices.inv_date }" gives text "invoices" and column "inv_date"; a blank beside the dot
        // does not match.
        static const QRegularExpression name(
            QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
        const QRegularExpressionMatch match = name.match(inside);
        if (!match.hasMatch())
            throw FormulaError(QStringLiteral("{%1} is not a field name").arg(inside));
        return {.kind = FormulaToken::Kind::Field, .text = match.captured(1), .column = match.captured(2)};
    }

    FormulaToken quoted(QChar quote)
    {
        QString value;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_.at(at_) != quote) {
                value += text_.at(at_);
                continue;
            }
            // A doubled quote stands for one: 'O''Brien' gives O'Brien. A quote of the other kind
            // is plain text, so "it's" needs no doubling.
            if (at_ + 1 < text_.size() && text_.at(at_ + 1) == quote) {
                value += quote;
                ++at_;
                continue;
            }
            ++at_;
            return {.kind = FormulaToken::Kind::Text, .text = value};
        }
        throw FormulaError(QStringLiteral("a quoted text is not closed"));
    }

    FormulaToken date()
    {
        ++at_;
        const QString inside = until(u'#', "A date between # signs");
        const QDate date = ParseFormulaDate(inside);
        if (!date.isValid())
            throw FormulaError(QStringLiteral("#%1# is not a date").arg(inside));
        return {.kind = FormulaToken::Kind::Date, .text = inside, .date = date};
    }

    FormulaToken number()
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && IsDigit(text_.at(at_)))
            ++at_;
        // The decimal part is read only when a digit follows the point, so "3." stops after 3 and
        // the lone point then fails in next() as an unexpected ".".
        if (at_ + 1 < text_.size() && text_.at(at_) == u'.' && IsDigit(text_.at(at_ + 1))) {
            for (++at_; at_ < text_.size() && IsDigit(text_.at(at_));)
                ++at_;
        }
        // A number running into letters, such as "12ab", is refused; the message shows it up to
        // the first offending character, "12a".
        if (at_ < text_.size() && IsWordChar(text_.at(at_)))
            throw FormulaError(QStringLiteral("unexpected \"%1\"").arg(text_.mid(start, at_ - start + 1)));
        return {.kind = FormulaToken::Kind::Number, .text = text_.mid(start, at_ - start)};
    }

    FormulaToken word()
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && IsWordChar(text_.at(at_)))
            ++at_;
        const QString word = text_.mid(start, at_ - start);
        if (!kWords.contains(word.toLower()))
            throw FormulaError(QStringLiteral("unexpected word \"%1\"").arg(word));
        return {.kind = FormulaToken::Kind::Word, .text = word.toLower()};
    }

    const QString& text_;
    qsizetype at_ = 0;
};

}  // namespace

std::vector<FormulaToken> TokenizeFormula(const QString& formula)
{
    return Lexer(formula).run();
}

QDate ParseFormulaDate(const QString& text)
{
    static const QStringList formats = {QStringLiteral("MMM d, yyyy"), QStringLiteral("d-MMM-yyyy"),
                                        QStringLiteral("yyyy-MM-dd")};
    // simplified() collapses repeated blanks, so "Mar  1,  2024" is read too. The C locale gives
    // English month names whatever the system locale is. The first format that yields a valid date
    // wins.
    const QString simplified = text.simplified();
    for (const QString& format : formats) {
        const QDate date = QLocale::c().toDate(simplified, format);
        if (date.isValid())
            return date;
    }
    return QDate();
}

}  // namespace tovra
