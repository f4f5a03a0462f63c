/*
 * Turns UTF-8 bytes into spreadsheet-style rows. ParseCsv decodes the bytes and hands the text to
 * a one-pass CsvParser. Its state machine walks the characters once, gathering characters into
 * field_, fields into cells_ and records into rows_. Each record carries a running row number,
 * which the error messages also quote.
 */
#include "patients/import/csv_reader.h"

#include <QStringDecoder>

namespace tovra {
namespace {

class CsvParser {
public:
    explicit CsvParser(const QString& text) : text_(text) {}

    SheetRows parse()
    {
        for (position_ = 0; position_ < text_.size(); ++position_) {
            const QChar c = text_.at(position_);
            switch (state_) {
            case State::FieldStart:
                if (c == u'"')
                    state_ = State::Quoted;
                else
                    unquoted(c);
                break;
            case State::Unquoted:
                unquoted(c);
                break;
            case State::Quoted:
                if (c == u'"')
                    state_ = State::QuoteInQuoted;
                else
                    field_.append(c);
                break;
            // After a quote inside a quoted field, a second quote adds one literal quote, so
            // "a""b" gives a"b. A comma or line end instead closes the field as it would outside
            // quotes.
            case State::QuoteInQuoted:
                if (c == u'"') {
                    field_.append(c);
                    state_ = State::Quoted;
                } else if (c == u',' || IsLineEnd(c)) {
                    unquoted(c);
                } else {
                    throw SheetError(QStringLiteral("Row %1 of the CSV file has text after the closing "
                                                    "quote of a field.").arg(rowNumber_));
                }
                break;
            }
        }
        if (state_ == State::Quoted)
            throw SheetError(QStringLiteral("Row %1 of the CSV file has a quoted field that is never "
                                            "closed.").arg(rowNumber_));
        // A last record without a trailing line end is still emitted. Text ending in a line end
        // leaves FieldStart with no cells, so no extra empty record is added, and empty text gives
        // no rows.
        if (state_ != State::FieldStart || !cells_.isEmpty())
            endRecord();
        return rows_;
    }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    static bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

    /// A character outside quotes.
    void unquoted(QChar c)
    {
        if (c == u',') {
            endField();
        } else if (IsLineEnd(c)) {
            // CRLF counts as one line end, so it ends only one record; a lone CR or LF also ends
            // one.
            if (c == u'\r' && position_ + 1 < text_.size() && text_.at(position_ + 1) == u'\n')
                ++position_;
            endRecord();
        } else {
            field_.append(c);
            state_ = State::Unquoted;
        }
    }

    void endField()
    {
        cells_.append(field_);
        field_.clear();
        state_ = State::FieldStart;
    }

    void endRecord()
    {
        endField();
        rows_.append({rowNumber_++, cells_});
        cells_.clear();
    }

    // A reference, so the parser must not outlive the text it was made from; in ParseCsv both live
    // only for the one call.
    const QString& text_;
    qsizetype position_ = 0;
    State state_ = State::FieldStart;
    QString field_;
    QStringList cells_;
    SheetRows rows_;
    int rowNumber_ = 1;
};

}  // namespace

SheetRows ParseCsv(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);  // skips a byte-order mark
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw SheetError(QStringLiteral("The CSV file is not UTF-8 text. Save it again as CSV in "
                                        "UTF-8."));
    return CsvParser(text).parse();
}

}  // namespace tovra
