#include "patients/records/rtf_text.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace tovra {
namespace {

/// Groups nested deeper than this are read as part of the deepest one kept, so a document
/// of nothing but braces cannot take memory in proportion to its size.
constexpr std::size_t kMaxDepth = 4096;
/// The longest control word and parameter the format allows; longer ones are cut.
constexpr int kMaxWordLetters = 32;
constexpr int kMaxParameterDigits = 10;
/// "\ucN" beyond this skips no more fallback characters than this.
constexpr int kMaxFallback = 16;

/// Windows-1252 characters 0x80 to 0x9F; the five bytes it leaves undefined stay as they are.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char16_t(byte);
}

/// Destinations whose text is not part of the document.
bool IsSkippedDestination(const QByteArray& word)
{
    static const QList<QByteArray> skipped = {
        "fonttbl",   "colortbl",  "stylesheet", "info",       "pict",          "object",
        "header",    "headerl",   "headerr",    "headerf",    "footer",        "footerl",
        "footerr",   "footerf",   "footnote",   "fldinst",    "xmlnstbl",      "listtable",
        "listoverridetable",      "rsidtbl",    "generator",  "themedata",     "colorschememapping",
        "latentstyles",           "datastore",  "filetbl",    "revtbl",        "pgdsctbl",
        "mmathPr",   "nonshppict", "bkmkstart", "bkmkend",    "template",      "userprops"};
    return skipped.contains(word);
}

/// Control words that stand for a character of the text.
const QHash<QByteArray, char16_t>& CharacterWords()
{
    static const QHash<QByteArray, char16_t> words = {
        {"par", u'\n'},      {"line", u'\n'},     {"sect", u'\n'},      {"page", u'\n'},
        {"row", u'\n'},      {"tab", u'\t'},      {"cell", u'\t'},      {"emdash", 0x2014},
        {"endash", 0x2013},  {"bullet", 0x2022},  {"lquote", 0x2018},   {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", u' '}, {"enspace", u' '},
    };
    return words;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

class RtfReader {
public:
    explicit RtfReader(const QByteArray& rtf) : in_(rtf) {}

    QString read()
    {
        while (at_ < in_.size()) {
            const char c = in_[at_++];
            switch (c) {
            case '{': openGroup(); break;
            case '}': closeGroup(); break;
            case '\\': controlSequence(); break;
            case '\r':
            case '\n': break;  // line breaks of the file, not of the text
            default: character(FromCp1252(static_cast<unsigned char>(c))); break;
            }
        }
        return text_;
    }

private:
    struct Group {
        bool skipped = false;  ///< a destination whose text is left out
        int fallback = 1;      ///< characters that follow a "\u" as its fallback (\ucN)
    };

    void openGroup()
    {
        fallbackLeft_ = 0;
        if (groups_.size() >= kMaxDepth)
            ++uncountedDepth_;
        else
            groups_.push_back(current());
    }

    void closeGroup()
    {
        fallbackLeft_ = 0;
        if (uncountedDepth_ > 0)
            --uncountedDepth_;
        else if (groups_.size() > 1)
            groups_.pop_back();
    }

    Group& current() { return groups_.back(); }

    /// A character of the text, unless it is a "\u" fallback or inside a skipped group.
    void character(char16_t unit)
    {
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        if (!current().skipped)
            text_.append(QChar(unit));
    }

    void controlSequence()
    {
        if (at_ >= in_.size())
            return;
        const char c = in_[at_];
        if (IsLetter(c)) {
            controlWord();
            return;
        }
        ++at_;
        switch (c) {
        case '\\':
        case '{':
        case '}': character(char16_t(c)); break;
        case '\'': hexByte(); break;
        case '~': character(0x00A0); break;
        case '_': character(u'-'); break;
        case '-': break;  // optional hyphen
        case '*': current().skipped = true; break;  // a destination this reader does not know
        case '\r':
        case '\n': character(u'\n'); break;
        default: break;
        }
    }

    void hexByte()
    {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            const int hex = at_ < in_.size() ? HexDigit(in_[at_]) : -1;
            if (hex < 0)
                return;
            value = value * 16 + hex;
            ++at_;
        }
        character(FromCp1252(static_cast<unsigned char>(value)));
    }

    void controlWord()
    {
        const qsizetype start = at_;
        while (at_ < in_.size() && IsLetter(in_[at_]))
            ++at_;
        const QByteArray word = in_.mid(start, std::min<qsizetype>(at_ - start, kMaxWordLetters));
        bool hasParameter = false;
        long long parameter = 0;
        bool negative = false;
        if (at_ + 1 < in_.size() && in_[at_] == '-' && IsDigit(in_[at_ + 1])) {
            negative = true;
            ++at_;
        }
        for (int digits = 0; at_ < in_.size() && IsDigit(in_[at_]); ++digits, ++at_) {
            hasParameter = true;
            if (digits < kMaxParameterDigits)
                parameter = parameter * 10 + (in_[at_] - '0');
        }
        if (negative)
            parameter = -parameter;
        if (at_ < in_.size() && in_[at_] == ' ')
            ++at_;

        if (fallbackLeft_ > 0) {  // a control word counts as one fallback character
            --fallbackLeft_;
            return;
        }
        if (word == "u") {
            if (hasParameter && parameter >= -32768 && parameter <= 65535) {
                character(char16_t(parameter < 0 ? parameter + 65536 : parameter));
                fallbackLeft_ = current().fallback;
            }
        } else if (word == "uc") {
            current().fallback = int(std::clamp<long long>(parameter, 0, kMaxFallback));
        } else if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            at_ += std::clamp<long long>(parameter, 0, in_.size() - at_);
        } else if (IsSkippedDestination(word)) {
            current().skipped = true;
        } else if (const auto found = CharacterWords().constFind(word); found != CharacterWords().cend()) {
            character(*found);
        }
    }

    const QByteArray& in_;
    qsizetype at_ = 0;
    std::vector<Group> groups_{Group{}};
    std::size_t uncountedDepth_ = 0;
    int fallbackLeft_ = 0;
    QString text_;
};

}  // namespace

QString RtfToText(const QByteArray& rtf)
{
    if (!rtf.trimmed().startsWith("{\\rtf"))
        throw RtfError(QStringLiteral("The document is not in the rich-text format (RTF)."));
    return RtfReader(rtf).read();
}

QByteArray TextToRtf(const QString& text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\uc1\n";
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\n')
            rtf += "\\par\n";
        else if (unit == u'\t')
            rtf += "\\tab ";
        else if (unit == u'\\' || unit == u'{' || unit == u'}')
            rtf += '\\' + QByteArray(1, char(unit));
        else if (unit >= 0x20 && unit < 0x7F)
            rtf += char(unit);
        else
            rtf += "\\u" + QByteArray::number(int(static_cast<short>(unit))) + '?';
    }
    rtf += "}\n";
    return rtf;
}

}  // namespace tovra
