#pragma once

#include "reports/pdf/truetype_font.h"

#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace tovra {

class PdfFile;

/// A TrueType font program embedded in a PDF as a subset of the glyphs used, addressed by
/// glyph number (Identity-H), with a map from glyphs back to characters so the text can be
/// copied and searched.
class PdfFontProgram {
public:
    /// `font` must be valid.
    PdfFontProgram(TrueTypeFont font, const QByteArray& postScriptName);

    void use(quint32 glyph);
    /// Writes the font program of the glyphs used, its descriptor and its character map.
    void write(PdfFile& file);
    /// The subset's name, the descriptor's and the character map's objects, once written.
    const QByteArray& name() const { return name_; }
    int descriptor() const { return descriptor_; }
    int characterMap() const { return characterMap_; }

private:
    QByteArray toUnicode() const;

    TrueTypeFont font_;
    QByteArray postScriptName_;
    std::vector<bool> used_;
    QByteArray name_;
    int descriptor_ = 0;
    int characterMap_ = 0;
};

/// A font program at one size as content streams select it ("/F1 9 Tf"). Its glyphs' widths
/// are the advances the text was laid out with at that size, so the glyphs of a run stand
/// where a reader puts them without a correction after each one.
class PdfFont {
public:
    /// `objectNumber` is the object the pages' resources refer to.
    PdfFont(PdfFontProgram& program, const QRawFont& raw, const QByteArray& resourceName, int objectNumber);

    const QByteArray& resourceName() const { return resourceName_; }
    int objectNumber() const { return objectNumber_; }
    /// Marks the glyph used; returns its width as the font's widths array gives it, in
    /// hundredths of a thousandth of the size.
    qint64 use(quint32 glyph);
    /// Writes the font's dictionaries, after its program.
    void write(PdfFile& file) const;

private:
    QByteArray widths() const;

    PdfFontProgram& program_;
    QRawFont raw_;
    QByteArray resourceName_;
    int objectNumber_;
    std::vector<qint64> widths_;  ///< by glyph; -1 until used
};

}  // namespace tovra
