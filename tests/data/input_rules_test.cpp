#include "data/input_rules.h"
#include "support/clinic_test.h"

using namespace tovra;

namespace {

struct KeyCase {
    int kind;
    QString passes;
    QString dropped;
};

TEST(FilterKeyTest, EachKindLetsItsCharactersThrough)
{
    const QList<KeyCase> cases = {
        {1, "0123456789\b", "-.aZ ,\r\t"},
        {2, "azAZ\b", "09. \r"},
        {3, "09.\b", "a,- "},
        {4, "09,-\b", ".a "},
        {5, "aZ. \b", "0,-\r"},
        {6, "aZ., \b", "0-\t"},
        {9, "a0.-\r", ""},
    };
    for (const KeyCase& c : cases) {
        for (QChar key : c.passes) {
            int code = key.unicode();
            FilterKey(code, c.kind);
            EXPECT_EQ(code, key.unicode()) << "kind " << c.kind << " drops " << int(key.unicode());
        }
        for (QChar key : c.dropped) {
            int code = key.unicode();
            FilterKey(code, c.kind);
            EXPECT_EQ(code, 0) << "kind " << c.kind << " lets " << int(key.unicode()) << " through";
        }
    }
    EXPECT_EQ(FilterText("12a.5-", 3), "12.5");
    EXPECT_EQ(FilterText(QString::fromUtf8("Zoë 2."), 5), "Zo .");
}

TEST(CheckTextTest, Kinds)
{
    const QList<std::tuple<QString, int, bool>> cases = {
        {"", 1, true},          {"   ", 2, true},           {"123", 1, false},
        {"12b", 1, true},       {"name@mail.com", 2, true}, {"first.last@mail", 2, true},
        {"@mail.com", 2, false}, {"name@.com", 2, false},   {"name.@com", 2, false},
        {"name@mail.", 2, false}, {"name.x@", 2, false},     {"a@b@c.com", 2, false},
        {"name@mailcom", 2, false}, {".name@mail.com", 2, false}, {"abc", 3, false},
    };
    for (const auto& [text, kind, expected] : cases)
        EXPECT_EQ(CheckText(text, kind), expected) << text.toStdString() << " kind " << kind;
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
