/*
 * Translates a selection formula into a SQL condition with positional bound values. The Translator
 * parses the tokens by recursive descent, and each rule returns an Operand carrying a kind, SQL
 * text and its binds. A value written in the formula stays literal until Compare, In, Like or
 * Arithmetic knows the kind it meets; Sql::add then binds it as a `?` in that kind, in cents
 * against an amount and as ISO text for a date. Field tokens become SQL through the caller's
 * FieldResolver. The rules that nest share depth_ through Nested, which bounds recursion.
 */
#include "reports/formula_translator.h"

#include "data/money.h"
#include "reports/formula_error.h"
#include "reports/formula_lexer.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace tovra {
namespace {

using TokenKind = FormulaToken::Kind;

/// Parentheses, "not"s and minus signs nest at most this deep: far beyond what a screen
/// writes, and shallow enough for the translator's stack and for SQLite's parser, which
/// refuses SQL nested about a hundred parentheses deep (each level here adds up to two).
constexpr int kMaxNesting = 32;

enum class Kind { Condition, Text, Number, Money, Date };

// Gives the phrases used in user messages, such as "a number cannot be compared with a date".
QString Describe(Kind kind)
{
    switch (kind) {
    case Kind::Condition: return QStringLiteral("a condition");
    case Kind::Text: return QStringLiteral("a text");
    case Kind::Number: return QStringLiteral("a number");
    case Kind::Money: return QStringLiteral("an amount");
    case Kind::Date: return QStringLiteral("a date");
    }
    return QString();
}

Kind KindOf(FieldKind kind)
{
    // Every field kind other than Number and Money is translated as text.
    switch (kind) {
    case FieldKind::Number: return Kind::Number;
    case FieldKind::Money: return Kind::Money;
    case FieldKind::Text: break;
    }
    return Kind::Text;
}

/// A translated piece of a formula. A written value stays unbound until its use is known:
/// a number compared with an amount is bound in cents, a date becomes a range of ISO texts.
struct Operand {
    Kind kind = Kind::Condition;
    QString sql{};
    QVariantList binds{};
    // Set only by value() for a number, text or date written in the formula. For these, sql and
    // binds stay empty until Sql::add binds the value.
    bool literal = false;
    QString number{};  ///< a written number, as written ("-12.50")
    QVariant value{};  ///< a written text (QString) or date (QDate)
};

bool IsNumeric(Kind kind)
{
    return kind == Kind::Number || kind == Kind::Money;
}

bool IsWrittenNumber(const Operand& operand)
{
    return operand.literal && operand.kind == Kind::Number;
}

/// The kind in which two operands are compared or added; none when they do not go together.
/// A written number goes with an amount, a number column does not: it is not in cents.
std::optional<Kind> CommonKind(const Operand& a, const Operand& b)
{
    // Two amount columns share Money, but a number column meets an amount only through a written
    // number, which can be bound in cents.
    if (a.kind == b.kind)
        return a.kind;
    if (IsNumeric(a.kind) && IsNumeric(b.kind) && (IsWrittenNumber(a) || IsWrittenNumber(b)))
        return Kind::Money;
    return std::nullopt;
}

// "12" binds as the integer 12; "12.5" fails toLongLong and binds as the double 12.5.
QVariant PlainNumber(const QString& written)
{
    bool whole = false;
    const qlonglong value = written.toLongLong(&whole);
    return whole ? QVariant(value) : QVariant(written.toDouble());
}

// A number with at most two decimals goes through Money::parse: "12.5" has 1 decimal and gives
// 1250. "1.005" has 3 decimals and gives the double 100.5, which no whole-cent amount equals. A
// MoneyError from the parse is reported as too large.
QVariant Cents(const QString& written)
{
    const qsizetype point = written.indexOf(u'.');
    if (point < 0 || written.size() - point - 1 <= 2) {
        try {
            return Money::parse(written).cents();
        } catch (const MoneyError&) {
            throw FormulaError(QStringLiteral("the amount %1 is too large").arg(written));
        }
    }
    return written.toDouble() * 100;  // a fraction of a cent compares as what it is
}

QVariant LiteralValue(const Operand& operand, Kind context)
{
    switch (operand.kind) {
    case Kind::Number: return context == Kind::Money ? Cents(operand.number) : PlainNumber(operand.number);
    // 2024-03-01 binds as the text "2024-03-01".
    case Kind::Date: return operand.value.toDate().toString(Qt::ISODate);
    default: return operand.value;
    }
}

/// Builds the SQL of a result piece by piece, keeping the bound values in order.
class Sql {
public:
    // sql_ and binds_ grow together, so the binds stay in the order of the `?` marks in the text.
    Sql& text(const QString& text)
    {
        sql_ += text;
        return *this;
    }
    /// The operand; a written value as a bound `?` in the context's kind.
    Sql& add(const Operand& operand, Kind context)
    {
        if (!operand.literal) {
            sql_ += operand.sql;
            binds_ += operand.binds;
        } else {
            sql_ += u'?';
            binds_ << LiteralValue(operand, context);
        }
        return *this;
    }
    Sql& bind(const QVariant& value)
    {
        sql_ += u'?';
        binds_ << value;
        return *this;
    }
    // The result is never literal, so later adds copy its SQL instead of binding it again.
    Operand as(Kind kind) const { return {.kind = kind, .sql = sql_, .binds = binds_}; }

private:
    QString sql_;
    QVariantList binds_;
};

/// A `like` pattern of the formula ('*' any text, '?' one character, a backslash makes the
/// next '*', '?' or backslash literal) as a SQL LIKE pattern with '!' as escape character.
QString LikePattern(const QString& pattern)
{
    // For example, *50%* becomes %50!%%, a\*b becomes a*b, and x!y becomes x!!y. A backslash
    // before any other character stays a plain backslash.
    QString like;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        const bool escaped = c == u'\\' && i + 1 < pattern.size() &&
                             QStringView(u"*?\\").contains(pattern.at(i + 1));
        if (escaped)
            c = pattern.at(++i);
        else if (c == u'*' || c == u'?') {
            like += c == u'*' ? u'%' : u'_';
            continue;
        }
        if (c == u'%' || c == u'_' || c == u'!')
            like += u'!';
        like += c;
    }
    return like;
}

QString Flipped(const QString& comparison)
{
    // Used when a written date is on the left: #d# < {x} is handled as {x} > #d#. An "=" or "<>"
    // is returned unchanged.
    if (comparison == u"<") return QStringLiteral(">");
    if (comparison == u">") return QStringLiteral("<");
    if (comparison == u"<=") return QStringLiteral(">=");
    if (comparison == u">=") return QStringLiteral("<=");
    return comparison;
}

/// Conditions joined by "and" or "or" inside one pair of parentheses, however many there
/// are: SQLite's parser takes only so much nesting, so a long chain must not nest.
Operand Logical(const QString& word, const std::vector<Operand>& conditions)
{
    // Any operand that is not a condition is refused. Conditions are never literal, so add copies
    // their SQL.
    Sql sql;
    sql.text(QStringLiteral("("));
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i].kind != Kind::Condition)
            throw FormulaError(QStringLiteral("\"%1\" joins conditions only").arg(word));
        if (i > 0)
            sql.text(u' ' + word + u' ');
        sql.add(conditions[i], Kind::Condition);
    }
    sql.text(QStringLiteral(")"));
    return sql.as(Kind::Condition);
}

/// A text column compared with a date. Stored dates are ISO texts, possibly followed by a
/// time, so the date stands for the range from its start to the next day's start.
Operand CompareWithDate(const Operand& text, const QString& comparison, const QDate& date)
{
    // For 2024-03-01, "=" gives col >= '2024-03-01' and col < '2024-03-02', so '2024-03-01 10:30'
    // matches. "<=" becomes < next day start, ">" becomes >= next day start, and ">=" is the last
    // case.
    const QString dayStart = date.toString(Qt::ISODate);
    const QString nextDayStart = date.addDays(1).toString(Qt::ISODate);
    const auto bounded = [&text](const char* comparison, const QString& limit) {
        Sql sql;
        sql.add(text, Kind::Text).text(u' ' + QLatin1String(comparison) + u' ');
        sql.bind(limit);
        return sql.as(Kind::Condition);
    };
    if (comparison == u"=")
        return Logical(QStringLiteral("and"), {bounded(">=", dayStart), bounded("<", nextDayStart)});
    if (comparison == u"<>")
        return Logical(QStringLiteral("or"), {bounded("<", dayStart), bounded(">=", nextDayStart)});
    if (comparison == u"<")
        return bounded("<", dayStart);
    if (comparison == u"<=")
        return bounded("<", nextDayStart);
    if (comparison == u">")
        return bounded(">=", nextDayStart);
    return bounded(">=", dayStart);
}

Operand Compare(const Operand& left, const QString& comparison, const Operand& right)
{
    if (left.kind == Kind::Condition || right.kind == Kind::Condition)
        throw FormulaError(QStringLiteral("a condition cannot be compared with \"%1\"").arg(comparison));
    // Only written dates take the range path. Two written dates fall through to CommonKind and are
    // compared as ISO texts.
    const bool leftDate = left.kind == Kind::Date && left.literal;
    const bool rightDate = right.kind == Kind::Date && right.literal;
    if (leftDate && !rightDate)
        return Compare(right, Flipped(comparison), left);
    if (rightDate && !leftDate) {
        // There is no date column kind, so a written date can only meet a text column.
        if (left.kind != Kind::Text)
            throw FormulaError(QStringLiteral("%1 cannot be compared with a date").arg(Describe(left.kind)));
        return CompareWithDate(left, comparison, right.value.toDate());
    }
    const std::optional<Kind> kind = CommonKind(left, right);
    if (!kind)
        throw FormulaError(QStringLiteral("%1 cannot be compared with %2")
                               .arg(Describe(left.kind), Describe(right.kind)));
    Sql sql;
    sql.add(left, *kind).text(u' ' + comparison + u' ');
    sql.add(right, *kind);
    return sql.as(Kind::Condition);
}

Operand Like(const Operand& text, const Operand& pattern)
{
    // The pattern must be a written text, so it can be rewritten by LikePattern before binding.
    // Both sides are lower-cased, and the escape character matches the '!' LikePattern uses.
    if (!(pattern.literal && pattern.kind == Kind::Text))
        throw FormulaError(QStringLiteral("\"like\" needs a quoted pattern"));
    if (text.kind != Kind::Text)
        throw FormulaError(QStringLiteral("\"like\" compares texts, not %1").arg(Describe(text.kind)));
    Sql sql;
    sql.text(QStringLiteral("lower(")).add(text, Kind::Text).text(QStringLiteral(") like lower("));
    sql.bind(LikePattern(pattern.value.toString())).text(QStringLiteral(") escape '!'"));
    return sql.as(Kind::Condition);
}

Operand In(const Operand& value, const std::vector<Operand>& items)
{
    // An empty list [] matches no row.
    if (items.empty())
        return {.kind = Kind::Condition, .sql = QStringLiteral("1 = 0")};
    // When any item is a date, the list becomes equality comparisons joined by "or", each built by
    // Compare, so a date stands for its whole day. Otherwise it is "(value in (?, ?))".
    const bool anyDate = std::any_of(items.begin(), items.end(),
                                     [](const Operand& item) { return item.kind == Kind::Date; });
    Sql sql;
    sql.text(QStringLiteral("("));
    if (!anyDate)
        sql.add(value, value.kind).text(QStringLiteral(" in ("));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Operand& item = items[i];
        // An item such as -{t.price} is not literal, because Negate wraps a field in SQL, and is
        // refused here.
        if (!item.literal)
            throw FormulaError(QStringLiteral("a list in [ ] holds written values only"));
        if (i > 0)
            sql.text(anyDate ? QStringLiteral(" or ") : QStringLiteral(", "));
        if (anyDate) {
            sql.add(Compare(value, QStringLiteral("="), item), Kind::Condition);
            continue;
        }
        const std::optional<Kind> kind = CommonKind(value, item);
        if (!kind)
            throw FormulaError(QStringLiteral("%1 cannot be compared with %2")
                                   .arg(Describe(value.kind), Describe(item.kind)));
        sql.add(item, *kind);
    }
    sql.text(anyDate ? QStringLiteral(")") : QStringLiteral("))"));
    return sql.as(Kind::Condition);
}

/// Text + text joins texts (a missing text counts as empty); numbers add and subtract.
Operand Arithmetic(const Operand& left, const QString& symbol, const Operand& right)
{
    Sql sql;
    if (symbol == u"+" && left.kind == Kind::Text && right.kind == Kind::Text) {
        // Columns are wrapped in coalesce, so a missing text joins as ''. Written texts are bound
        // as they are.
        const auto text = [&sql](const Operand& operand) {
            if (operand.literal)
                sql.add(operand, Kind::Text);
            else
                sql.text(QStringLiteral("coalesce(")).add(operand, Kind::Text).text(QStringLiteral(", '')"));
        };
        sql.text(QStringLiteral("("));
        text(left);
        sql.text(QStringLiteral(" || "));
        text(right);
        sql.text(QStringLiteral(")"));
        return sql.as(Kind::Text);
    }
    const std::optional<Kind> kind = CommonKind(left, right);
    // Date with date has a common kind but is not numeric, so it is refused here like text with a
    // number.
    if (!kind || !IsNumeric(*kind))
        throw FormulaError(QStringLiteral("%1 and %2 cannot be joined with \"%3\"")
                               .arg(Describe(left.kind), Describe(right.kind), symbol));
    // Two written numbers give the database server nothing to tell their type by.
    const bool bothWritten = left.literal && right.literal;
    sql.text(bothWritten ? QStringLiteral("(cast(") : QStringLiteral("(")).add(left, *kind);
    sql.text((bothWritten ? QStringLiteral(" as numeric) ") : QStringLiteral(" ")) + symbol + u' ');
    sql.add(right, *kind).text(QStringLiteral(")"));
    return sql.as(*kind);
}

Operand Negate(Operand operand)
{
    if (IsWrittenNumber(operand)) {
        // A written number changes sign in its text, so -5 stays literal and can still be bound in
        // cents; -(-5) gives "5".
        operand.number = operand.number.startsWith(u'-') ? operand.number.mid(1) : u'-' + operand.number;
        return operand;
    }
    if (!IsNumeric(operand.kind))
        throw FormulaError(QStringLiteral("a minus sign cannot stand before %1").arg(Describe(operand.kind)));
    // The minus goes inside its own parentheses, so the result can stand beside any operator.
    return {.kind = operand.kind, .sql = QStringLiteral("(-") + operand.sql + u')', .binds = operand.binds};
}

/// Recursive descent over the tokens, lowest precedence first: or, and, not, comparison,
/// + and -, unary minus, values.
class Translator {
public:
    Translator(const QString& formula, const FieldResolver& resolve)
        : tokens_(TokenizeFormula(formula)), resolve_(resolve)
    {
    }

    SqlCondition run()
    {
        // Everything must be read: "{t.a} = 1 = 2" stops at the second "=", which is then reported
        // as unexpected. A formula that is only a value, such as "{t.a}", is refused.
        const Operand result = anyOf();
        if (peek().kind != TokenKind::End)
            throw FormulaError(QStringLiteral("unexpected %1").arg(current()));
        if (result.kind != Kind::Condition)
            throw FormulaError(QStringLiteral("the formula is %1, not a condition").arg(Describe(result.kind)));
        return {result.sql, result.binds};
    }

private:
    /// Counts one more level of nesting while it lives; refuses more than kMaxNesting.
    class Nested {
    public:
        // The limit is checked before the increment, so depth_ never exceeds kMaxNesting. The
        // destructor undoes the count even when an exception leaves the rule.
        explicit Nested(int& depth) : depth_(depth)
        {
            if (depth_ == kMaxNesting)
                throw FormulaError(QStringLiteral("it nests more than %1 levels deep").arg(kMaxNesting));
            ++depth_;
        }
        ~Nested() { --depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int& depth_;
    };

    const FormulaToken& peek() const { return tokens_[at_]; }

    QString current() const
    {
        const FormulaToken& token = peek();
        switch (token.kind) {
        case TokenKind::End: return QStringLiteral("end of the formula");
        case TokenKind::Field: return QStringLiteral("{%1.%2}").arg(token.text, token.column);
        case TokenKind::Text: return u'\'' + token.text + u'\'';
        case TokenKind::Date: return u'#' + token.text + u'#';
        default: return u'"' + token.text + u'"';
        }
    }

    bool accept(TokenKind kind, const char* text)
    {
        // Matches both kind and exact text. Words arrive lower-cased from the lexer, so "OR" is
        // accepted. End is never a Word or Symbol, so at_ never moves past it.
        if (peek().kind != kind || peek().text != QLatin1String(text))
            return false;
        ++at_;
        return true;
    }
    bool acceptWord(const char* word) { return accept(TokenKind::Word, word); }
    bool acceptSymbol(const char* symbol) { return accept(TokenKind::Symbol, symbol); }
    void expectSymbol(const char* symbol)
    {
        if (!acceptSymbol(symbol))
            throw FormulaError(QStringLiteral("\"%1\" expected instead of %2").arg(QLatin1String(symbol), current()));
    }

    Operand anyOf()
    {
        // "a or b or c" becomes one Logical with three conditions rather than nested pairs, so
        // chains add no depth.
        std::vector<Operand> conditions{allOf()};
        while (acceptWord("or"))
            conditions.push_back(allOf());
        return conditions.size() == 1 ? conditions.front() : Logical(QStringLiteral("or"), conditions);
    }

    Operand allOf()
    {
        std::vector<Operand> conditions{negation()};
        while (acceptWord("and"))
            conditions.push_back(negation());
        return conditions.size() == 1 ? conditions.front() : Logical(QStringLiteral("and"), conditions);
    }

    Operand negation()
    {
        if (!acceptWord("not"))
            return comparison();
        // Only "not" counts toward nesting here, because "not not not x" recurses once for each
        // word.
        const Nested nested(depth_);
        const Operand operand = negation();
        if (operand.kind != Kind::Condition)
            throw FormulaError(QStringLiteral("\"not\" stands before a condition only"));
        return {.kind = Kind::Condition, .sql = QStringLiteral("not ") + operand.sql, .binds = operand.binds};
    }

    Operand comparison()
    {
        const Operand left = sum();
        static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                                QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        // One comparison per level: after a comparison nothing loops back, so a second one is left
        // for run() to reject.
        if (peek().kind == TokenKind::Symbol && comparisons.contains(peek().text)) {
            const QString symbol = tokens_[at_++].text;
            return Compare(left, symbol, sum());
        }
        if (acceptWord("like"))
            return Like(left, sum());
        if (acceptWord("in"))
            return In(left, list());
        return left;
    }

    Operand sum()
    {
        Operand left = signedValue();
        // Left-associative: a - b + c is built as ((a - b) + c).
        while (peek().kind == TokenKind::Symbol && (peek().text == u"+" || peek().text == u"-")) {
            const QString symbol = tokens_[at_++].text;
            left = Arithmetic(left, symbol, signedValue());
        }
        return left;
    }

    Operand signedValue()
    {
        if (!acceptSymbol("-"))
            return value();
        const Nested nested(depth_);
        return Negate(signedValue());
    }

    Operand value()
    {
        const FormulaToken& token = peek();
        Operand operand;
        // Written values start literal. Field tokens and parentheses return before this flag
        // matters.
        operand.literal = true;
        switch (token.kind) {
        case TokenKind::Field: {
            // The field is resolved before at_ moves on, so the token is read while it is still
            // current. The result is a non-literal operand of the field's kind.
            const ResolvedField field = resolve_(token.text, token.column);
            ++at_;
            return {.kind = KindOf(field.kind), .sql = field.sql};
        }
        case TokenKind::Number:
            operand.kind = Kind::Number;
            operand.number = token.text;
            break;
        case TokenKind::Text:
            operand.kind = Kind::Text;
            operand.value = token.text;
            break;
        case TokenKind::Date:
            operand.kind = Kind::Date;
            operand.value = token.date;
            break;
        default:
            if (acceptSymbol("(")) {
                const Nested nested(depth_);
                Operand inner = anyOf();
                expectSymbol(")");
                // A bracketed written value stays literal and unbracketed, so (5) is still bound
                // in its context's kind.
                if (!inner.literal)
                    inner.sql = u'(' + inner.sql + u')';
                return inner;
            }
            // The End token also lands here, as in "{t.a} =", giving "a value is expected instead
            // of end of the formula".
            throw FormulaError(QStringLiteral("a value is expected instead of %1").arg(current()));
        }
        ++at_;
        return operand;
    }

    std::vector<Operand> list()
    {
        expectSymbol("[");
        std::vector<Operand> items;
        if (acceptSymbol("]"))
            return items;
        // Items are read with signedValue, so -3 is allowed but "1+2" stops at "+" and fails the
        // closing-bracket check.
        do
            items.push_back(signedValue());
        while (acceptSymbol(","));
        expectSymbol("]");
        return items;
    }

    std::vector<FormulaToken> tokens_;
    const FieldResolver& resolve_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

SqlCondition TranslateFormula(const QString& formula, const FieldResolver& resolve)
{
    // A blank formula gives an empty condition without tokenizing.
    if (formula.trimmed().isEmpty())
        return {};
    return Translator(formula, resolve).run();
}

QString FormulaTextValue(const QString& formulaText)
{
    const std::vector<FormulaToken> tokens = TokenizeFormula(formulaText);
    // Only the End token is present, so a blank text gives an empty string.
    if (tokens.size() == 1)
        return QString();
    // Exactly one quoted text is accepted: "'Mar 01, 2024'" gives Mar 01, 2024, while "'a' + 'b'"
    // throws.
    if (tokens.size() != 2 || tokens.front().kind != TokenKind::Text)
        throw FormulaError(QStringLiteral("%1 is not a quoted text").arg(formulaText));
    return tokens.front().text;
}

}  // namespace tovra
