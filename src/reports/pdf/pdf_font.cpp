/*
 * Together these classes make a Type 0 font with Identity-H encoding. Each PdfFont records the
 * glyphs shown at its size and forwards them through use() to the shared program. The program
 * writes one subset, descriptor and ToUnicode map covering all sizes; each PdfFont then writes its
 * CIDFontType2 and Type0 dictionaries. The program must be written before its fonts, since they
 * read name(), descriptor() and characterMap(), which are set only then. Glyph numbers serve as
 * both character codes and CIDs, so the widths array and the character map are both indexed by
 * glyph.
 */
#include "reports/pdf/pdf_font.h"

#include "reports/pdf/pdf_file.h"

#include <cmath>

namespace tovra {
namespace {

/// Entries a CMap's bfchar section may hold.
constexpr int kCharactersPerSection = 100;

QByteArray Hex4(quint32 value)
{
    // 0x41 gives "0041"; larger values keep all their digits.
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

/// The character in UTF-16 (two units for those beyond the basic plane), in hexadecimal.
QByteArray Utf16Hex(char32_t character)
{
    if (character < 0x10000)
        return Hex4(character);
    // U+1F600 has offset 0xF600, giving D800 + 3D = D83D and DC00 + 200 = DE00, so "D83DDE00".
    const char32_t offset = character - 0x10000;
    return Hex4(0xD800 + (offset >> 10)) + Hex4(0xDC00 + (offset & 0x3FF));
}

}  // namespace

PdfFontProgram::PdfFontProgram(TrueTypeFont font, const QByteArray& postScriptName)
    : font_(std::move(font)),
      postScriptName_(postScriptName),
      used_(std::size_t(font_.glyphCount()), false)
{
}

void PdfFontProgram::use(quint32 glyph)
{
    // Glyph numbers beyond the font's glyph count are ignored.
    if (glyph < used_.size())
        used_[glyph] = true;
}

QByteArray PdfFontProgram::toUnicode() const
{
    const std::vector<char32_t> characters = font_.charactersOfGlyphs();
    std::vector<QByteArray> entries;
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
        // Only used glyphs with a known character (not 0) get an entry.
        if (used_[glyph] && characters[glyph] != 0)
            entries.push_back('<' + Hex4(quint32(glyph)) + "> <" + Utf16Hex(characters[glyph]) + ">\n");
    }
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Entries are split into sections of at most 100: 250 entries give sections of 100, 100 and
    // 50.
    for (std::size_t first = 0; first < entries.size(); first += kCharactersPerSection) {
        const std::size_t last = std::min(entries.size(), first + kCharactersPerSection);
        out += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i)
            out += entries[i];
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void PdfFontProgram::write(PdfFile& file)
{
    // A subset's name starts with six capitals that tell it from other subsets of the font.
    uint hash = 0;
    // The tag is derived from the set of used glyphs, so different subsets usually differ. Its
    // letters are base-26 digits, least significant first, and a hash of 0 gives "AAAAAA".
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
        if (used_[glyph])
            hash = hash * 31 + uint(glyph);
    }
    name_.clear();
    for (int i = 0; i < 6; ++i, hash /= 26)
        name_ += char('A' + hash % 26);
    name_ += '+' + postScriptName_;

    // Converts font units to thousandths of the em: with 2048 units per em, 1901 gives
    // lround(928.2) = 928.
    const auto scaled = [&](double units) { return QByteArray::number(std::lround(units * 1000 / font_.unitsPerEm())); };
    const QRect box = font_.boundingBox();

    const QByteArray subset = font_.subset(used_);
    const int program = file.reserve();
    file.writeStream(program, subset, "/Length1 " + QByteArray::number(subset.size()));
    descriptor_ = file.reserve();
    // These are the descriptor's flag bits: 1 for fixed pitch, 64 for italic, and 4 (symbolic)
    // always set.
    const int flags = (font_.fixedPitch() ? 1 : 0) | 4 | (font_.italicAngle() != 0 ? 64 : 0);
    file.writeObject(descriptor_, "<< /Type /FontDescriptor /FontName /" + name_ +
                                      " /Flags " + QByteArray::number(flags) + " /FontBBox [" + scaled(box.left()) +
                                      ' ' + scaled(box.top()) + ' ' + scaled(box.right()) + ' ' +
                                      scaled(box.bottom()) + "] /ItalicAngle " +
                                      QByteArray::number(font_.italicAngle()) + " /Ascent " + scaled(font_.ascent()) +
                                      " /Descent " + scaled(font_.descent()) + " /CapHeight " +
                                      scaled(font_.capHeight()) + " /StemV " +
                                      QByteArray::number(font_.weight() >= 600 ? 140 : 80) +
                                      " /FontFile2 " + PdfFile::reference(program) + " >>");
    characterMap_ = file.reserve();
    file.writeStream(characterMap_, toUnicode());
}

PdfFont::PdfFont(PdfFontProgram& program, const QRawFont& raw, const QByteArray& resourceName, int objectNumber)
    : program_(program),
      raw_(raw),
      resourceName_(resourceName),
      objectNumber_(objectNumber)
{
}

qint64 PdfFont::use(quint32 glyph)
{
    // widths_ grows to fit the glyph. Only the first use of a glyph marks it in the program and
    // measures it.
    if (glyph >= widths_.size())
        widths_.resize(glyph + 1, -1);
    qint64& width = widths_[glyph];
    if (width < 0) {
        program_.use(glyph);
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(QList<quint32>{glyph});
        const double advance = advances.isEmpty() ? 0 : advances.front().x();
        // The advance becomes hundredths of a thousandth of the size: 5.56 at pixel size 10 gives
        // 55600. The size is clamped to 0.01 so a zero size cannot divide by zero.
        width = std::llround(advance * 100000.0 / std::max(raw_.pixelSize(), 0.01));
    }
    return width;
}

QByteArray PdfFont::widths() const
{
    QByteArray out = "[";
    // Consecutive used glyphs form one run: glyphs 3, 4 and 7 give "[3 [w3 w4 ] 7 [w7 ] ]", with
    // 55600 written as 556.
    for (std::size_t glyph = 0; glyph < widths_.size();) {
        if (widths_[glyph] < 0) {
            ++glyph;
            continue;
        }
        out += QByteArray::number(qulonglong(glyph)) + " [";
        for (; glyph < widths_.size() && widths_[glyph] >= 0; ++glyph) {
            AppendHundredths(out, widths_[glyph]);
            out += ' ';
        }
        out += "] ";
    }
    return out + ']';
}

void PdfFont::write(PdfFile& file) const
{
    // The Type0 object at objectNumber_ was reserved when the font was made and is already named
    // in the resources; only the descendant is reserved here.
    const int descendant = file.reserve();
    file.writeObject(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + program_.name() +
                                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                     " /FontDescriptor " + PdfFile::reference(program_.descriptor()) +
                                     " /CIDToGIDMap /Identity /W " + widths() + " >>");
    file.writeObject(objectNumber_, "<< /Type /Font /Subtype /Type0 /BaseFont /" + program_.name() +
                                        " /Encoding /Identity-H /DescendantFonts [" +
                                        PdfFile::reference(descendant) + "] /ToUnicode " +
                                        PdfFile::reference(program_.characterMap()) + " >>");
}

}  // namespace tovra
