#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace tovra {

/// A document that is not rich text at all (it does not start with "{\rtf").
class RtfError : public std::runtime_error {
public:
    explicit RtfError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

/// The text of a rich-text (RTF) document with its paragraphs, one per line: groups,
/// control words and symbols, "\par" and "\line", "\'hh" bytes (Windows-1252), "\u"
/// characters with their fallback skipped, and destinations that hold no text of the
/// document (font and colour tables, pictures, field instructions, "\*" destinations)
/// left out. Formatting is dropped. Damaged input (unbalanced braces, cut-off escapes)
/// gives what could be read. Throws RtfError when the bytes are not RTF.
QString RtfToText(const QByteArray& rtf);

/// A plain text as an RTF document that RtfToText reads back as the same text: each line
/// a paragraph, tabs as "\tab", and every character outside printable ASCII as "\u".
QByteArray TextToRtf(const QString& text);

}  // namespace tovra
