/*
 * Sets up the clinic that the patient-import tests share and gives them helpers to add and list
 * patients and to lay down input files in the home folder. SetUp adds two doctors and an insurer,
 * then turns on automatic file numbering through SetNumbering. WriteXlsx assembles a minimal .xlsx
 * package with QuaZip. SheetXml renders the rows of each sheet and collects the non-numeric text
 * of even columns into one shared-string list. SharedStringsXml writes that list last, once every
 * sheet has added to it.
 */
#include "import_fixture.h"

#include "app/clinic_setup_data.h"
#include "data/db_connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>

namespace tovra::test {
namespace {

// Writes one entry into the open archive; a failed open ends only this helper through ASSERT_TRUE,
// and the test is marked failed.
void AddZipEntry(QuaZip& zip, const QString& name, const QByteArray& bytes)
{
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    file.write(bytes);
    file.close();
}

// Turns a zero-based column into its spreadsheet letters in base 26 without a zero digit: 0 gives
// A, 25 gives Z, and 27 becomes 28, giving B and then A, so AB.
QString ColumnLetters(int column)
{
    QString letters;
    for (++column; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

QByteArray SheetXml(const QList<QStringList>& rows, QStringList& sharedStrings)
{
    // Integers and decimals with an optional minus sign become numeric cells; text such as "+44
    // 7700 900123" stays a string, while "0501" is written as a number cell holding that text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("worksheet"));
    out.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    out.writeStartElement(QStringLiteral("sheetData"));
    for (int row = 0; row < rows.size(); ++row) {
        out.writeStartElement(QStringLiteral("row"));
        // Row and cell references are one-based, as in A1 for the first cell.
        out.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
        for (int column = 0; column < rows[row].size(); ++column) {
            const QString& text = rows[row][column];
            // Empty cells are not written at all, so a reader has to place cells by their r
            // reference rather than by their order.
            if (text.isEmpty())
                continue;
            out.writeStartElement(QStringLiteral("c"));
            out.writeAttribute(QStringLiteral("r"), ColumnLetters(column) + QString::number(row + 1));
            if (number.match(text).hasMatch()) {
                out.writeTextElement(QStringLiteral("v"), text);
            } else if (column % 2 == 0) {
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                // The shared index is the list's size before appending, so the indices stay in
                // step with the order SharedStringsXml writes them.
                out.writeTextElement(QStringLiteral("v"), QString::number(sharedStrings.size()));
                sharedStrings << text;
            } else {
                out.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                out.writeStartElement(QStringLiteral("is"));
                out.writeTextElement(QStringLiteral("t"), text);
                out.writeEndElement();
            }
            out.writeEndElement();
        }
        out.writeEndElement();
    }
    out.writeEndDocument();
    return xml;
}

QByteArray SharedStringsXml(const QStringList& strings)
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("sst"));
    out.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    for (const QString& text : strings) {
        out.writeStartElement(QStringLiteral("si"));
        // Text with a blank is split at its first blank into two rich-text runs, the second
        // starting with the blank: "Mary Ann" gives "Mary" and " Ann". xml:space keeps that
        // leading blank, and a reader has to join the runs.
        const qsizetype blank = text.indexOf(u' ');
        if (blank < 0) {
            out.writeTextElement(QStringLiteral("t"), text);
        } else {
            for (const QString& run : {text.left(blank), text.mid(blank)}) {
                out.writeStartElement(QStringLiteral("r"));
                out.writeStartElement(QStringLiteral("t"));
                out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                out.writeCharacters(run);
                out.writeEndElement();
                out.writeEndElement();
            }
        }
        out.writeEndElement();
    }
    out.writeEndDocument();
    return xml;
}

}  // namespace

void PatientImportTest::SetUp()
{
    ClinicTest::SetUp();
    const QString employee = QStringLiteral(
        "insert into employees(empId, emp_firstname, emp_lastname, emp_designation, emp_rights, "
        "emp_status) values(?, ?, ?, 1, ?, 1)");
    // Both doctors are employees with designation 1 and status 1; Baker is id 2 and Diaz id 3.
    DbConnection::exec(employee, {kDoctorBaker, "Anna", "Baker", 2});
    DbConnection::exec(employee, {kDoctorDiaz, "Carl", "Diaz", 1});
    DbConnection::exec("insert into patient_insurances(insid, ins_name) values(?, ?)", {kInsurer, "Allied Health"});
    SetNumbering(1);
}

void PatientImportTest::SetNumbering(int mode, const QString& prefix)
{
    // The table is emptied first, so at most one set-up row exists; mode 0 stops here and leaves
    // none.
    DbConnection::exec("delete from setup");
    if (mode == 0)
        return;
    ClinicSetup setup;
    setup.clinic = QStringLiteral("Hillside Clinic");
    setup.clinicStart = 9;
    setup.clinicEnd = 17;
    setup.consultation = 30;
    setup.patientFileNoMode = mode;
    setup.patientFilePrefix = prefix;
    SaveClinicSetup(setup);
}

qint64 PatientImportTest::AddPatient(const QString& first, const QString& last, const QString& mobile,
                                     const QString& fileNo)
{
    // The next id is the highest plus one; coalesce gives 1 on an empty table.
    const qint64 id = Scalar("select coalesce(max(patientid), 0) + 1 from patient_details").toLongLong();
    DbConnection::exec("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                       "patient_regno, patient_mobileno, patient_title, patient_sex, patient_doctor, "
                       "patient_insurance, patient_insurance_no, patient_status) "
                       "values(?, ?, ?, ?, ?, 1, 1, ?, ?, 'A-1', 1)",
                       {id, first, last, fileNo, mobile, kDoctorBaker, kInsurer});
    return id;
}

// Six columns are joined by blanks, so an empty value shows as two blanks in a row.
QStringList PatientImportTest::Patients()
{
    QStringList patients;
    QSqlQuery query = DbConnection::exec(
        "select patient_regno, patient_firstname, patient_lastname, patient_mobileno, patient_title, "
        "patient_sex from patient_details order by patientid");
    while (query.next()) {
        QStringList fields;
        for (int column = 0; column < 6; ++column)
            fields << query.value(column).toString();
        patients << fields.join(u' ');
    }
    return patients;
}

QString PatientImportTest::File(const QString& name) const
{
    return home() + u'/' + name;
}

QString PatientImportTest::Fixture(const QString& name, const QString& target) const
{
    // target lets a fixture be stored under another name or folder, as Database/Clinic.xls in the
    // window tests.
    const QString path = File(target.isEmpty() ? name : target);
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(":/fixtures/") + name, path)) << name.toStdString();
    // The copy taken from the resource gets owner read and write rights, so a later call can
    // remove or replace it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString PatientImportTest::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = File(name);
    QFile file(path);
    // Truncate drops any earlier content; the QFile closes when it goes out of scope.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

QString PatientImportTest::WriteXlsx(const QString& name, const QString& sheet,
                                     const QList<QStringList>& rows) const
{
    const QString path = File(name);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    QStringList sharedStrings;
    // The target sheet is rendered first so its strings take the first shared indices; the Summary
    // sheet's only cell, 2024, is numeric and adds none.
    const QByteArray sheetXml = SheetXml(rows, sharedStrings);
    AddZipEntry(zip, "[Content_Types].xml",
                "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    AddZipEntry(zip, "_rels/.rels",
                "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"xl/workbook.xml\"/></Relationships>");
    // The wanted sheet comes second, after "Summary", so a reader has to pick it by name; the name
    // is escaped for the attribute.
    AddZipEntry(zip, "xl/workbook.xml",
                QStringLiteral("<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                               "<sheet name=\"Summary\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "<sheet name=\"%1\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>")
                    .arg(sheet.toHtmlEscaped())
                    .toUtf8());
    // rId1 and rId2 point to the two sheets, one by a relative path and one by an absolute path
    // from the package root; rId3 points to the shared strings.
    AddZipEntry(zip, "xl/_rels/workbook.xml.rels",
                "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "</Relationships>");
    AddZipEntry(zip, "xl/worksheets/sheet1.xml", SheetXml({{"2024"}}, sharedStrings));
    AddZipEntry(zip, "xl/worksheets/sheet2.xml", sheetXml);
    AddZipEntry(zip, "xl/sharedStrings.xml", SharedStringsXml(sharedStrings));
    zip.close();
    // A zip error code of 0 after close means every entry was written.
    EXPECT_EQ(zip.getZipError(), 0);
    return path;
}

}  // namespace tovra::test
