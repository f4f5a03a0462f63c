/*
 * Reads one worksheet of an .xlsx workbook by unzipping its package with QuaZip and streaming its
 * XML parts with QXmlStreamReader. XlsxSheetReader's constructor follows the package relationships
 * to the workbook part and finds the named sheet's relationship id there. It then resolves that id
 * to the sheet part through the workbook's own relationships and loads the shared strings. rows()
 * streams the sheet part, and readCell turns each cell into text through cellText. XlsxPackage
 * owns the open zip and reports every damaged or unreadable case as the same SheetError.
 */
#include "patients/import/xlsx_reader.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>

namespace tovra {
namespace {

const QString kRelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
/// The last column a worksheet can have (XFD).
constexpr int kMaxColumns = 16384;

/// The parts of the workbook's zip package that the reader needs.
class XlsxPackage {
public:
    explicit XlsxPackage(const QString& path) : path_(path), zip_(path)
    {
        if (!zip_.open(QuaZip::mdUnzip))
            throw damaged();
    }

    SheetError damaged() const
    {
        return SheetError(QStringLiteral("The file %1 is not an Excel workbook (.xlsx) or is damaged.")
                              .arg(QDir::toNativeSeparators(path_)));
    }

    /// The part's bytes; empty when the package has no such part.
    QByteArray part(const QString& name)
    {
        if (!zip_.setCurrentFile(name))
            return QByteArray();
        QuaZipFile file(&zip_);
        if (!file.open(QIODevice::ReadOnly))
            throw damaged();
        QByteArray bytes = file.readAll();
        file.close();
        // The check comes after close, so an error the library reports while finishing the entry
        // rejects the bytes read.
        if (file.getZipError() != UNZ_OK)
            throw damaged();
        return bytes;
    }

    /// Relationship id -> target part of a part (of the package itself for an empty name),
    /// the targets resolved to names in the package.
    QHash<QString, QString> relationships(const QString& partName)
    {
        // For "xl/workbook.xml" slash is 2, the folder is "xl/" and the relationships part is
        // "xl/_rels/workbook.xml.rels"; for an empty name slash is -1, giving "_rels/.rels", the
        // package's own relationships.
        const qsizetype slash = partName.lastIndexOf(u'/');
        const QString folder = partName.left(slash + 1);
        const QString relsName = folder + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
        QHash<QString, QString> targets;
        QXmlStreamReader xml(part(relsName));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship") {
                const QString target = xml.attributes().value(QLatin1String("Target")).toString();
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target));
            }
        }
        if (xml.hasError())
            throw damaged();
        return targets;
    }

    const QString& path() const { return path_; }

private:
    QString path_;
    QuaZip zip_;
};

/// Column index (0 for A) of a cell reference such as "AB12"; -1 without letters.
int ColumnOf(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    // Letters are read as base 26 with A as 1: "AB12" gives 1, then 1*26+2 = 28, so column 27; the
    // first digit ends the loop, and the min cap keeps long letter runs from overflowing.
    for (; letters < reference.size(); ++letters) {
        const char16_t c = reference[letters].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = std::min(column * 26 + (c - u'A' + 1), kMaxColumns);
    }
    return letters == 0 ? -1 : column - 1;
}

/// The text of the current element's <t> children (a rich string's runs joined), without
/// phonetic hints; leaves the reader at the element's end.
QString InlineText(QXmlStreamReader& xml)
{
    QString text;
    // depth counts open child elements other than <t> and <rPh>, such as the <r> runs of a rich
    // string, so the <t> inside them is still read and only the element's own end tag, met at
    // depth 0, stops the loop.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
        } else if (xml.isStartElement()) {
            // <rPh> holds phonetic hints and is skipped whole, so its own <t> text is not added.
            if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else if (xml.name() == u"t")
                text += xml.readElementText();
            else
                ++depth;
        }
    }
    return text;
}

class XlsxSheetReader {
public:
    XlsxSheetReader(const QString& path, const QString& sheetName) : package_(path)
    {
        // The order is fixed: the workbook part name is needed to read both its relationships and
        // its <sheet> list.
        const QString workbook = officeDocument();
        const QHash<QString, QString> targets = package_.relationships(workbook);
        const QString sheetId = findSheet(workbook, sheetName);
        // A sheet id with no relationship target means the package is inconsistent, which is
        // reported as damage.
        if (!targets.contains(sheetId))
            throw package_.damaged();
        sheetPart_ = targets.value(sheetId);
        // Each relationship target ending in sharedStrings.xml is read, and its strings are
        // appended in document order, the order the "s" cell indexes refer to.
        for (const QString& target : targets) {
            if (target.endsWith(QStringLiteral("sharedStrings.xml"), Qt::CaseInsensitive))
                readSharedStrings(target);
        }
    }

    SheetRows rows()
    {
        // The sheet part is unzipped only here, from the sheetPart_ that the constructor set.
        QXmlStreamReader xml(package_.part(sheetPart_));
        SheetRows rows;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"row") {
                bool numbered = false;
                const int number = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
                // Sheets may leave empty rows out, so the r attribute keeps the numbers the
                // spreadsheet shows; a row without a usable r follows the previous row, or is row
                // 1 when it comes first.
                rows.append(SheetRow{numbered ? number : (rows.isEmpty() ? 1 : rows.last().number + 1), {}});
            } else if (xml.isStartElement() && xml.name() == u"c" && !rows.isEmpty()) {
                readCell(xml, rows.last().cells);
            }
        }
        if (xml.hasError())
            throw package_.damaged();
        return rows;
    }

private:
    QString officeDocument()
    {
        const QHash<QString, QString> package = package_.relationships(QString());
        for (const QString& target : package) {
            if (target.endsWith(QStringLiteral("workbook.xml"), Qt::CaseInsensitive))
                return target;
        }
        // A package with no target ending in workbook.xml is not taken as a workbook.
        throw package_.damaged();
    }

    /// The relationship id of the named sheet.
    QString findSheet(const QString& workbook, const QString& sheetName)
    {
        QXmlStreamReader xml(package_.part(workbook));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"sheet" &&
                xml.attributes().value(QLatin1String("name")).compare(sheetName, Qt::CaseInsensitive) == 0)
                return xml.attributes().value(kRelationshipsNs, QLatin1String("id")).toString();
        }
        if (xml.hasError())
            throw package_.damaged();
        throw SheetError(QStringLiteral("The workbook %1 has no sheet \"%2\".")
                             .arg(QDir::toNativeSeparators(package_.path()), sheetName));
    }

    void readSharedStrings(const QString& part)
    {
        QXmlStreamReader xml(package_.part(part));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                sharedStrings_.append(InlineText(xml));
        }
        if (xml.hasError())
            throw package_.damaged();
    }

    /// Reads one <c> element into the row's cells, at the column its reference names.
    void readCell(QXmlStreamReader& xml, QStringList& cells)
    {
        const int referenced = ColumnOf(xml.attributes().value(QLatin1String("r")));
        // A cell without a usable reference goes right after the last cell the row holds so far.
        const int column = referenced >= 0 ? referenced : int(cells.size());
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        QString value;
        QString inlineText;
        // The children are consumed even for a cell that is then dropped, so either way the reader
        // ends past the </c> element.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = InlineText(xml);
            else
                xml.skipCurrentElement();
        }
        if (column >= kMaxColumns)
            return;
        // Missing columns are padded with empty strings so each cell sits at its column index: a
        // row holding only C5 becomes ["", "", text].
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = cellText(type, value, inlineText);
    }

    QString cellText(const QString& type, const QString& value, const QString& inlineText) const
    {
        if (type == u"s") {
            bool isIndex = false;
            const int index = value.toInt(&isIndex);
            // An index outside the shared strings read in the constructor means the package is
            // damaged.
            if (!isIndex || index < 0 || index >= sharedStrings_.size())
                throw package_.damaged();
            return sharedStrings_.at(index);
        }
        if (type == u"inlineStr")
            return inlineText;
        if (type.isEmpty() || type == u"n") {
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // Plain numbers go through SheetNumberText, so "9.71501234567E+11" becomes
            // "971501234567"; a value that does not parse is returned unchanged.
            return isNumber ? SheetNumberText(number) : value;
        }
        return value;  // "str" (a formula's text), "b" (0 or 1), "e" (an error), "d" (an ISO date)
    }

    XlsxPackage package_;
    QString sheetPart_;
    QStringList sharedStrings_;
};

}  // namespace

SheetRows ReadXlsxSheet(const QString& path, const QString& sheetName)
{
    return XlsxSheetReader(path, sheetName).rows();
}

}  // namespace tovra
