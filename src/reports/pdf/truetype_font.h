#pragma once

#include <QByteArray>
#include <QHash>
#include <QRect>
#include <vector>

class QRawFont;

namespace tovra {

/// The tables of a TrueType font (outlines in a glyf table) and what a PDF that embeds it
/// needs from them: metrics, the characters of each glyph, and a copy of the font program
/// that keeps only the outlines of the glyphs used. Sizes are in the font's units.
class TrueTypeFont {
public:
    /// Reads the tables of the font; isValid() is false for a font without TrueType
    /// outlines (a CFF font) or with tables it cannot make sense of.
    explicit TrueTypeFont(const QRawFont& font);

    bool isValid() const { return valid_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int glyphCount() const { return glyphCount_; }
    QRect boundingBox() const { return boundingBox_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int capHeight() const { return capHeight_; }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }
    int weight() const { return weight_; }

    /// The character each glyph stands for, from the font's character map read in reverse
    /// (the lowest one where several share a glyph); 0 for a glyph no character reaches.
    std::vector<char32_t> charactersOfGlyphs() const;
    /// The font program with the outlines of the glyphs marked in `used` only, plus glyph 0
    /// and the parts of composite glyphs; glyph numbers stay as they are.
    QByteArray subset(std::vector<bool> used) const;

private:
    QByteArray glyphData(quint32 glyph) const;

    QHash<QByteArray, QByteArray> tables_;
    std::vector<quint32> glyphOffsets_;  ///< glyphCount_ + 1 offsets into glyf
    bool valid_ = false;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    QRect boundingBox_;
    int ascent_ = 0;
    int descent_ = 0;
    int capHeight_ = 0;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    int weight_ = 400;
};

}  // namespace tovra
