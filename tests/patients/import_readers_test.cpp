// Reading patient lists: CSV text, .xls and .xlsx workbooks, their column names, and the
// rows that are not patients.

#include "import_fixture.h"

#include "patients/import/csv_reader.h"
#include "patients/import/patient_sheet.h"

namespace tovra::test {
namespace {

/// "number:cell|cell" for each row.
QStringList Rows(const SheetRows& rows)
{
    // Only the row number and the cell texts are shown, so the expectations compare just what the
    // reader produced.
    QStringList shown;
    for (const SheetRow& row : rows)
        shown << QStringLiteral("%1:%2").arg(row.number).arg(row.cells.join(u'|'));
    return shown;
}

/// "number:title|first|last|sex|mobile" for each row.
QStringList Rows(const QList<PatientSheetRow>& rows)
{
    QStringList shown;
    for (const PatientSheetRow& row : rows)
        shown << QStringLiteral("%1:%2").arg(row.number).arg(
                     QStringList{row.title, row.firstName, row.lastName, row.sex, row.mobile}.join(u'|'));
    return shown;
}

// Records end at CRLF, LF or a lone CR, and quotes hold commas, doubled quotes and line breaks.
// Row numbers count records, so the quoted two-line field is still row 1. An empty line is a row
// with one empty cell, and a quote inside an unquoted field is plain text. A UTF-8 byte order mark
// is dropped, and empty text gives no rows.
TEST(CsvReader, SplitsFieldsAndRecordsAsRfc4180)
{
    const struct {
        const char* text;
        QStringList rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", {"1:a|b", "2:c|d"}},
        {"a,b\nc,d", {"1:a|b", "2:c|d"}},
        {"a\rb\r", {"1:a", "2:b"}},
        {"\"x, y\",\"say \"\"hi\"\"\"\n", {"1:x, y|say \"hi\""}},
        {"\"two\r\nlines\",z\nnext\n", {"1:two\r\nlines|z", "2:next"}},
        {"a,,\n", {"1:a||"}},
        {"a\n\nb\n", {"1:a", "2:", "3:b"}},
        {"5'11\",x\n", {"1:5'11\"|x"}},
        {"\xEF\xBB\xBF" "f1,f2\n", {"1:f1|f2"}},
        {"Jos\xC3\xA9,\"\"\n", {"1:José|"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(ParseCsv(QByteArray(c.text))), c.rows) << c.text;
}

TEST(CsvReader, RefusesBrokenTextNamingTheRow)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"a\n\"open,b\nc\n", "Row 2 of the CSV file has a quoted field that is never closed."},
        {"a\n\"x\"y,z\n", "Row 2 of the CSV file has text after the closing quote of a field."},
        {"f1\nJos\xE9\n", "The CSV file is not UTF-8 text."},
    };
    // Only the start of the message is compared, since the reader may add more after it.
    for (const auto& c : cases) {
        try {
            ParseCsv(QByteArray(c.text));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SheetError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QString::fromUtf8(c.message))) << error.what();
        }
    }
}

using PatientSheetTest = PatientImportTest;

// Data starts at row 3 because the sheet has a caption row under its column names. Row 5, with no
// first name, is still read here; skipping it is left to the import.
TEST_F(PatientSheetTest, ReadsTheXlsSheetByItsColumnNamesWithoutTheCaptionRow)
{
    EXPECT_EQ(Rows(ReadPatientSheet(Fixture("patients.xls"))),
              (QStringList{"3:2|Mary|Smith|2|501234567", "4:|José||1|+971 50-123 4567", "5:||Nobody|1|555",
                           "6:3|Anne|O'Brien|2|"}));
}

TEST_F(PatientSheetTest, XlsxAndCsvFindTheirColumnsByNameOrCaption)
{
    // Row 1 gives the column names, matched in any case (as in TITLE) and in any order, with f6
    // unused. Row 2 is dropped as the caption row even though its "Frist Name" is misspelled. The
    // empty row 4 is left out, and " José " is trimmed.
    const QList<QStringList> rows = {
        {"f5", "Sex", "Last Name", "First Name", "TITLE", "f6"},
        {"Mobile", "Sex", "Last Name", "Frist Name", "Title", ""},
        {"+44 7700 900123", "2", "Smith", "Mary Ann", "2", "x"},
        {"", "", "", "", "", ""},
        {"555-01", "1", "", " José ", "", "y"},
    };
    const QStringList expected = {"3:2|Mary Ann|Smith|2|+44 7700 900123", "5:|José||1|555-01"};
    EXPECT_EQ(Rows(ReadPatientSheet(WriteXlsx("list.xlsx", "patientdetails", rows))), expected);
    // These are the same rows as CSV, with the empty row kept as ",,,,,", so the row numbers match
    // the workbook's.
    QByteArray csv;
    for (const QStringList& row : rows)
        csv += row.join(u',').toUtf8() + "\r\n";
    EXPECT_EQ(Rows(ReadPatientSheet(WriteFile("list.csv", csv))), expected);

    // Unnamed columns are F and their position, as a sheet without names gives them.
    EXPECT_EQ(Rows(ReadPatientSheet(WriteFile("unnamed.csv", ",,f3,f4,f5\n1,Mary,Smith,2,0501\n"))),
              QStringList{"2:1|Mary|Smith|2|0501"});
}

// The broken .xls and .xlsx start with the real signature of their format followed by filler.
// list.txt is refused for its extension even though its text is a valid list. An empty CSV reports
// the first column it lacks, f1.
TEST_F(PatientSheetTest, RefusesFilesThatAreNotPatientLists)
{
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {File("missing.xls"), "cannot be opened"},
        {WriteFile("broken.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x')),
         "is not an Excel 97-2003 workbook or is damaged"},
        {WriteFile("broken.xlsx", QByteArray("PK\x03\x04") + QByteArray(600, 'x')),
         "is not an Excel workbook (.xlsx) or is damaged"},
        {Fixture("no_patient_sheet.xls"), "has no sheet \"PatientDetails\""},
        {WriteXlsx("other.xlsx", "Patients", {{"f1", "f2", "f3", "f4", "f5"}}), "has no sheet \"PatientDetails\""},
        {WriteFile("columns.csv", "Title,Name,Sex,Last Name,Mobile\n1,Mary,2,Smith,0501\n"), "has no column f2 (first name)"},
        {WriteFile("empty.csv", ""), "has no column f1 (title)"},
        {WriteFile("list.txt", "f1,f2,f3,f4,f5\n"), "is not an Excel workbook (.xls, .xlsx) or a CSV file"},
        {WriteFile("latin1.csv", "f1,f2,f3,f4,f5\n1,Jos\xE9,Smith,1,0\n"), "is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        try {
            ReadPatientSheet(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const SheetError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message)))
                << c.path.toStdString() << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace tovra::test
