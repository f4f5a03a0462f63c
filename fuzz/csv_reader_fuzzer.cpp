// libFuzzer target for the CSV reader of the patient import. Beyond not crashing, every
// input it accepts must survive a round trip: written back as CSV (every field quoted) and
// read again, it gives the same rows with the same numbers. It needs
// src/patients/import/csv_reader.cpp and Qt Core only:
//   clang++ -std=c++20 -fPIC -fsanitize=fuzzer,address,undefined -Isrc $(pkg-config --cflags Qt6Core) \
//     fuzz/csv_reader_fuzzer.cpp src/patients/import/csv_reader.cpp $(pkg-config --libs Qt6Core)

#include "patients/import/csv_reader.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray WriteCsv(const tovra::SheetRows& rows)
{
    QByteArray text;
    for (const tovra::SheetRow& row : rows) {
        QStringList fields;
        for (QString cell : row.cells)
            fields << u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
        text += fields.join(u',').toUtf8() + "\r\n";
    }
    return text;
}

bool SameRows(const tovra::SheetRows& a, const tovra::SheetRows& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype index = 0; index < a.size(); ++index) {
        if (a[index].number != b[index].number || a[index].cells != b[index].cells)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    tovra::SheetRows rows;
    try {
        rows = tovra::ParseCsv(bytes);
    } catch (const tovra::SheetError&) {
        return 0;
    }
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (rows[index].number != index + 1)
            std::abort();
    }
    if (!SameRows(tovra::ParseCsv(WriteCsv(rows)), rows))
        std::abort();
    return 0;
}
