/*
 * Tests the input rules in their enum forms, KeyKind and TextRule: which typed keys each kind lets
 * through, which texts each rule accepts, and proper casing of names. FilterKey takes the key code
 * by reference and sets it to 0 when the kind refuses it.
 */
#include "data/input_rules.h"
#include "support/clinic_test.h"

using namespace tovra;

namespace {

struct KeyCase {
    KeyKind kind;
    QString passes;
    QString dropped;
};

TEST(FilterKeyTest, EachKindLetsItsCharactersThrough)
{
    const QList<KeyCase> cases = {
        {KeyKind::Digits, "0123456789\b", "-.aZ ,\r\t"},
        {KeyKind::Letters, "azAZ\b", "09. \r"},
        {KeyKind::Decimal, "09.\b", "a,- "},
        {KeyKind::PhoneNumber, "09,-\b", ".a "},
        {KeyKind::Name, "aZ. \b", "0,-\r"},
        {KeyKind::NameList, "aZ., \b", "0-\t"},
        {KeyKind::Any, "a0.-\r", ""},
    };
    for (const KeyCase& c : cases) {
        for (QChar key : c.passes) {
            int code = key.unicode();
            FilterKey(code, c.kind);
            EXPECT_EQ(code, key.unicode()) << "kind " << int(c.kind) << " drops " << int(key.unicode());
        }
        for (QChar key : c.dropped) {
            int code = key.unicode();
            FilterKey(code, c.kind);
            EXPECT_EQ(code, 0) << "kind " << int(c.kind) << " lets " << int(key.unicode()) << " through";
        }
    }
    // Decimal keeps digits and the point, so 12a.5- reads 12.5; Name keeps letters, blanks and
    // points but drops the ë and the 2.
    EXPECT_EQ(FilterText("12a.5-", KeyKind::Decimal), "12.5");
    EXPECT_EQ(FilterText(QString::fromUtf8("Zoë 2."), KeyKind::Name), "Zo .");
}

TEST(CheckTextTest, Rules)
{
    constexpr TextRule kLetter = TextRule::HasLetter;
    constexpr TextRule kEmail = TextRule::Email;
    // Blank text passes either rule; the Email cases refuse a second @, an empty side of the @, a
    // missing dot, and a dot first, last or beside the @.
    const QList<std::tuple<QString, TextRule, bool>> cases = {
        {"", kLetter, true},           {"   ", kEmail, true},
        {"123", kLetter, false},       {"12b", kLetter, true},
        {"name@mail.com", kEmail, true}, {"first.last@mail", kEmail, true},
        {"@mail.com", kEmail, false},  {"name@.com", kEmail, false},
        {"name.@com", kEmail, false},  {"name@mail.", kEmail, false},
        {"name.x@", kEmail, false},    {"a@b@c.com", kEmail, false},
        {"name@mailcom", kEmail, false}, {".name@mail.com", kEmail, false},
    };
    for (const auto& [text, rule, expected] : cases)
        EXPECT_EQ(CheckText(text, rule), expected) << text.toStdString() << " rule " << int(rule);
}

TEST(ProperCaseTest, CapitalisesWordsAndSqueezesBlanks)
{
    const QList<QPair<QString, QString>> cases = {
        {"", ""},
        {"john", "John"},
        {"john   smith", "John Smith"},
        {"mcDonald o'neil", "McDonald O'neil"},
        {"ANNA maria", "ANNA Maria"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ProperCase(text), expected);
}

}  // namespace
