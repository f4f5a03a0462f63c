#include "reports/pdf/pdf_file.h"

#include <QIODevice>
#include <cmath>
#include <cstdio>

namespace tovra {
namespace {

/// zlib's fastest level: a report's content compresses about as well at it, in a fraction
/// of the time of the default level.
constexpr int kCompressionLevel = 1;

/// The data as a zlib stream (what /FlateDecode reads): qCompress puts the data's length
/// in four bytes before it.
QByteArray Deflated(const QByteArray& data)
{
    QByteArray compressed = qCompress(data, kCompressionLevel);
    compressed.remove(0, 4);
    return compressed;
}

}  // namespace

void AppendHundredths(QByteArray& out, qint64 hundredths)
{
    if (hundredths < 0) {
        out.append('-');
        hundredths = -hundredths;
    }
    char digits[24];
    int length = 0;
    qint64 whole = hundredths / 100;
    do {
        digits[length++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (length > 0)
        out.append(digits[--length]);
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        out.append('.').append(char('0' + fraction / 10));
        if (fraction % 10 != 0)
            out.append(char('0' + fraction % 10));
    }
}

void AppendNumber(QByteArray& out, double value)
{
    AppendHundredths(out, std::llround(value * 100));
}

PdfFile::PdfFile(QIODevice& device)
    : device_(device)
{
    // The second line's bytes above 127 tell file transfers that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfFile::reserve()
{
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void PdfFile::begin(int number)
{
    offsets_[std::size_t(number - 1)] = written_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfFile::write(const QByteArray& bytes)
{
    device_.write(bytes);  // a failed write shows when the file is committed
    written_ += bytes.size();
}

void PdfFile::writeObject(int number, const QByteArray& value)
{
    begin(number);
    write(value);
    write("\nendobj\n");
}

void PdfFile::writeStream(int number, const QByteArray& data, const QByteArray& entries)
{
    const QByteArray compressed = Deflated(data);
    begin(number);
    write("<< /Length " + QByteArray::number(compressed.size()) + " /Filter /FlateDecode " + entries + " >>\nstream\n");
    write(compressed);
    write("\nendstream\nendobj\n");
}

void PdfFile::finish(int catalog, int info)
{
    const qint64 table = written_;
    QByteArray out = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size()) + 1) + "\n0000000000 65535 f \n";
    char entry[24];
    for (const qint64 offset : offsets_) {
        Q_ASSERT(offset >= 0);
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        out += entry;
    }
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size()) + 1) + " /Root " +
           reference(catalog) + " /Info " + reference(info) + " >>\nstartxref\n" + QByteArray::number(table) +
           "\n%%EOF\n";
    write(out);
}

QByteArray PdfFile::textString(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar ch : text)
        utf16.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray PdfFile::reference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

}  // namespace tovra
