/*
 * Tests the helpers of data/helpers.h that take numeric kinds and modes: next document numbers,
 * next keys, key and text filtering, text checks, proper casing, quote doubling and file copying.
 * DocumentNumberTest creates a one-column numbered table, stores number texts in it and asks for
 * the next number; mode 1 gives plain five-digit numbers, mode 2 the prefix followed by them, and
 * other modes nothing.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/helpers.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include <QDir>
#include <QFile>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

class DocumentNumberTest : public tovra::test::OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        DbConnection::exec(QStringLiteral("create table numbered (number text)"));
    }
    static void Store(const QStringList& numbers)
    {
        for (const QString& number : numbers)
            DbConnection::exec(QStringLiteral("insert into numbered values (?)"), {number});
    }
    static QString Next(int mode, const QString& prefix = QString())
    {
        return NextDocumentNumber(QStringLiteral("numbered"), QStringLiteral("number"), mode, prefix);
    }
};
TOVRA_ON_BOTH_ENGINES(DocumentNumberTest);

TEST_P(DocumentNumberTest, AutomaticNumbersCountFromTheLargestNumber)
{
    EXPECT_EQ(Next(1), "00001");
    Store({"00009"});
    EXPECT_EQ(Next(1), "00010");
    Store({"99999"});
    // A number past 99999 simply grows a sixth digit instead of wrapping.
    EXPECT_EQ(Next(1), "100000");
    Store({"100000"});
    // "99999" sorts after "100000" as text; numbering still goes on.
    EXPECT_EQ(Next(1), "100001");
}

TEST_P(DocumentNumberTest, PrefixedNumbersIgnoreOtherForms)
{
    EXPECT_EQ(Next(2, "INV"), "INV00001");
    // Only the prefix followed by digits counts: INVX1, a bare INV, OLD99999 and texts without the
    // prefix are ignored, so INV00012 gives INV00013.
    Store({"INV00012", "00450", "OLD99999", "INVX1", "INV", "handwritten"});
    EXPECT_EQ(Next(2, "INV"), "INV00013");
    // Going back to plain numbers after a change of mode counts the plain ones only.
    EXPECT_EQ(Next(1), "00451");
    Store({"INV99999"});
    EXPECT_EQ(Next(2, "INV"), "INV100000");
}

TEST_P(DocumentNumberTest, ManualAndUnknownModesGiveNoNumber)
{
    Store({"00001"});
    EXPECT_EQ(Next(3), "");
    EXPECT_EQ(Next(0), "");
}

using KeyTest = tovra::test::OnBothEngines<>;
TOVRA_ON_BOTH_ENGINES(KeyTest);

TEST_P(KeyTest, NextIdIsLargestKeyPlusOne)
{
    DbConnection::exec(QStringLiteral("create table keyed (id integer)"));
    EXPECT_EQ(NextId("keyed", "id"), 1);
    DbConnection::exec(QStringLiteral("insert into keyed values (41), (7)"));
    EXPECT_EQ(NextId("keyed", "id"), 42);
    // A table name carrying a second statement is refused with DbError.
    EXPECT_THROW(NextId("keyed; drop table keyed", "id"), DbError);
}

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
        // FilterKey keeps a permitted code and sets a refused one to 0; backspace passes in each
        // of the kinds 1 to 6, and kind 9 lets every tested key through.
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
    // FilterText drops each refused character and keeps the rest in order: kind 5 loses the ë and
    // the 2.
    EXPECT_EQ(FilterText("12a.5-", 3), "12.5");
    EXPECT_EQ(FilterText(QString::fromUtf8("Zoë 2."), 5), "Zo .");
}

TEST(CheckTextTest, Kinds)
{
    // Empty or blank text passes both kinds; kind 1 needs a letter; for kind 2 the cases need one
    // @ with text on each side and a dot somewhere, never first, last or beside the @.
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
    // Each word's first letter is raised and the rest kept as typed, so ANNA stays and mcDonald
    // becomes McDonald; runs of blanks become one, and a letter after an apostrophe is not raised.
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

TEST(QuoteSqlTextTest, DoublesEverySingleQuote)
{
    EXPECT_EQ(QuoteSqlText("O'Brien's"), "O''Brien''s");
}

TEST_F(ClinicTest, FilesAreCopiedAndDeleted)
{
    // CopyFileBytes must keep all seven bytes, NUL included, and deleting or copying a missing
    // file must not throw.
    const QString source = QDir(home()).filePath("source.bin");
    const QString target = QDir(home()).filePath("target.bin");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x01photo", 7));
    file.close();

    CopyFileBytes(source, target);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x00\x01photo", 7));
    copy.close();

    QFile::setPermissions(target, QFile::ReadOwner);
    DeleteFileIfExists(target);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_NO_THROW(DeleteFileIfExists(target));
    EXPECT_NO_THROW(CopyFileBytes(QDir(home()).filePath("missing"), target));
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
