#pragma once

#include "reports/pdf/truetype_font.h"

#include <QByteArray>
#include <vector>

namespace tovra {

class PdfFile;

/// A TrueType font embedded in a PDF as a subset of the glyphs used, addressed by glyph
/// number (Identity-H), with the widths of those glyphs and a map from glyphs back to
/// characters so the text can be copied and searched.
class PdfFont {
public:
    /// `font` must be valid; `resourceName` is how content streams select it ("F1"),
    /// `objectNumber` the object the pages' resources refer to.
    PdfFont(TrueTypeFont font, const QByteArray& postScriptName, const QByteArray& resourceName, int objectNumber);

    const QByteArray& resourceName() const { return resourceName_; }
    int objectNumber() const { return objectNumber_; }
    /// Marks the glyph used; returns its width as the font's widths array gives it, in
    /// hundredths of a thousandth of the em.
    qint64 use(quint32 glyph);
    /// Writes the font's objects: the font program of the glyphs used, their widths and
    /// their characters.
    void write(PdfFile& file) const;

private:
    QByteArray widths() const;
    QByteArray characterMap() const;

    TrueTypeFont font_;
    QByteArray postScriptName_;
    QByteArray resourceName_;
    int objectNumber_;
    std::vector<qint64> widths_;  ///< by glyph; -1 until used
    std::vector<bool> used_;
};

}  // namespace tovra
