/*
 * Reads one worksheet of an Excel 97-2003 workbook through the FreeXL library. ReadXlsSheet builds
 * an XlsWorkbook, which opens the file and rejects password-protected workbooks. It then selects
 * the named sheet and reads every cell of the sheet's used area as text. Every FreeXL call goes
 * through check, so any failing call becomes a SheetError naming the file, and handle_'s deleter
 * closes the handle however the reading ends.
 */
#include "patients/import/xls_reader.h"

#include <QDir>
#include <QFile>

#include <freexl.h>
#include <memory>

namespace tovra {
namespace {

/// An open workbook, closed when it goes out of scope.
class XlsWorkbook {
public:
    explicit XlsWorkbook(const QString& path) : path_(path)
    {
        const void* handle = nullptr;
        const int result = freexl_open(QFile::encodeName(path).constData(), &handle);
        // The handle is stored before the result is checked so that, when a check below throws,
        // the destroyed member still closes whatever FreeXL opened.
        handle_.reset(handle);
        if (result == FREEXL_FILE_NOT_FOUND)
            throw SheetError(QStringLiteral("The file %1 cannot be opened.").arg(shownPath()));
        if (result != FREEXL_OK)
            throw SheetError(QStringLiteral("The file %1 is not an Excel 97-2003 workbook or is damaged "
                                            "(error %2).").arg(shownPath()).arg(result));
        if (info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
            throw SheetError(QStringLiteral("The workbook %1 is protected by a password. Save it without "
                                            "the password and try again.").arg(shownPath()));
    }
    void selectSheet(const QString& name)
    {
        const unsigned int sheets = info(FREEXL_BIFF_SHEET_COUNT);
        for (unsigned int index = 0; index < sheets; ++index) {
            const char* sheetName = nullptr;
            // Sheet names are compared letter case aside, and a sheet whose name cannot be read is
            // passed over rather than failing the search.
            if (freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(index), &sheetName) == FREEXL_OK &&
                sheetName && QString::fromUtf8(sheetName).compare(name, Qt::CaseInsensitive) == 0) {
                // Later calls on the handle (dimensions and cells) read from the sheet selected
                // here, so this must run before rows().
                check(freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(index)));
                return;
            }
        }
        throw SheetError(QStringLiteral("The workbook %1 has no sheet \"%2\".").arg(shownPath(), name));
    }

    SheetRows rows() const
    {
        unsigned int rowCount = 0;
        unsigned short columnCount = 0;
        check(freexl_worksheet_dimensions(handle_.get(), &rowCount, &columnCount));
        SheetRows rows;
        rows.reserve(static_cast<qsizetype>(rowCount));
        for (unsigned int row = 0; row < rowCount; ++row) {
            // FreeXL counts rows from 0 while SheetRow numbers from 1, so FreeXL row 0 becomes row
            // 1.
            SheetRow sheetRow{static_cast<int>(row) + 1, {}};
            sheetRow.cells.reserve(columnCount);
            // Every row gets columnCount cells, empty ones included, so all rows have the same
            // length.
            for (unsigned short column = 0; column < columnCount; ++column)
                sheetRow.cells.append(cell(row, column));
            rows.append(std::move(sheetRow));
        }
        return rows;
    }

private:
    QString shownPath() const { return QDir::toNativeSeparators(path_); }

    unsigned int info(unsigned short what) const
    {
        unsigned int value = 0;
        check(freexl_get_info(handle_.get(), what, &value));
        return value;
    }

    QString cell(unsigned int row, unsigned short column) const
    {
        FreeXL_CellValue value{};
        check(freexl_get_cell_value(handle_.get(), row, column, &value));
        switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            // Doubles go through SheetNumberText, so a whole number such as a mobile typed as a
            // number reads as plain digits, not in exponent form.
            return SheetNumberText(value.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        // Dates and times arrive from FreeXL already as text and are kept as it writes them.
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(value.value.text_value);
        default:
            // Empty cells and any other cell type become an empty string.
            return QString();
        }
    }

    void check(int result) const
    {
        if (result != FREEXL_OK)
            throw SheetError(QStringLiteral("The workbook %1 is damaged (error %2).").arg(shownPath()).arg(result));
    }

    struct Close {
        void operator()(const void* handle) const { freexl_close(handle); }
    };

    QString path_;
    std::unique_ptr<const void, Close> handle_;
};

}  // namespace

SheetRows ReadXlsSheet(const QString& path, const QString& sheetName)
{
    XlsWorkbook workbook(path);
    workbook.selectSheet(sheetName);
    return workbook.rows();
}

}  // namespace tovra
