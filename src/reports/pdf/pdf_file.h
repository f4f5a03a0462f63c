#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace tovra {

/// Writes a PDF file's objects to a device as they come, and at the end the table of where
/// each one starts (the cross-reference table) and the trailer. Objects are numbered from
/// 1 by reserve(); each reserved object must be written once before finish().
class PdfFile {
public:
    /// Writes the file's header.
    explicit PdfFile(QIODevice& device);

    int reserve();
    /// Writes object `number` with the dictionary (or other value) `value`.
    void writeObject(int number, const QByteArray& value);
    /// Writes object `number` as a stream of `data`, compressed; `entries` are the stream
    /// dictionary's other entries.
    void writeStream(int number, const QByteArray& data, const QByteArray& entries = {});
    /// Writes the cross-reference table and the trailer.
    void finish(int catalog, int info);

    /// A text string: UTF-16 with its byte order mark, in hexadecimal.
    static QByteArray textString(const QString& text);
    /// A reference to object `number`: "n 0 R".
    static QByteArray reference(int number);

private:
    void begin(int number);
    void write(const QByteArray& bytes);

    QIODevice& device_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;  ///< by object number less one; -1 while not written
};

/// Appends `value` rounded to hundredths, without trailing zeros.
void AppendNumber(QByteArray& out, double value);
/// Appends a count of hundredths as a decimal number without trailing zeros.
void AppendHundredths(QByteArray& out, qint64 hundredths);

}  // namespace tovra
