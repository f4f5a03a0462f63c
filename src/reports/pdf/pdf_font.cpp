#include "reports/pdf/pdf_font.h"

#include "reports/pdf/pdf_file.h"

#include <cmath>

namespace tovra {
namespace {

/// Entries a CMap's bfchar section may hold.
constexpr int kCharactersPerSection = 100;

QByteArray Hex4(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

/// The character in UTF-16 (two units for those beyond the basic plane), in hexadecimal.
QByteArray Utf16Hex(char32_t character)
{
    if (character < 0x10000)
        return Hex4(character);
    const char32_t offset = character - 0x10000;
    return Hex4(0xD800 + (offset >> 10)) + Hex4(0xDC00 + (offset & 0x3FF));
}

}  // namespace

PdfFont::PdfFont(TrueTypeFont font, const QByteArray& postScriptName, const QByteArray& resourceName, int objectNumber)
    : font_(std::move(font)),
      postScriptName_(postScriptName),
      resourceName_(resourceName),
      objectNumber_(objectNumber),
      widths_(std::size_t(font_.glyphCount()), -1),
      used_(std::size_t(font_.glyphCount()), false)
{
}

qint64 PdfFont::use(quint32 glyph)
{
    if (glyph >= widths_.size())
        return 0;
    qint64& width = widths_[glyph];
    if (width < 0) {
        used_[glyph] = true;
        width = std::llround(font_.advance(glyph) * 100000.0 / font_.unitsPerEm());
    }
    return width;
}

QByteArray PdfFont::widths() const
{
    QByteArray out = "[";
    for (std::size_t glyph = 0; glyph < used_.size();) {
        if (!used_[glyph]) {
            ++glyph;
            continue;
        }
        out += QByteArray::number(qulonglong(glyph)) + " [";
        for (; glyph < used_.size() && used_[glyph]; ++glyph) {
            AppendHundredths(out, widths_[glyph]);
            out += ' ';
        }
        out += "] ";
    }
    return out + ']';
}

QByteArray PdfFont::characterMap() const
{
    const std::vector<char32_t> characters = font_.charactersOfGlyphs();
    std::vector<QByteArray> entries;
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
        if (used_[glyph] && characters[glyph] != 0)
            entries.push_back('<' + Hex4(quint32(glyph)) + "> <" + Utf16Hex(characters[glyph]) + ">\n");
    }
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t first = 0; first < entries.size(); first += kCharactersPerSection) {
        const std::size_t last = std::min(entries.size(), first + kCharactersPerSection);
        out += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i)
            out += entries[i];
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void PdfFont::write(PdfFile& file) const
{
    // A subset's name starts with six capitals that tell it from other subsets of the font.
    uint hash = 0;
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
        if (used_[glyph])
            hash = hash * 31 + uint(glyph);
    }
    QByteArray name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name += char('A' + hash % 26);
    name += '+' + postScriptName_;

    const auto scaled = [&](double units) { return QByteArray::number(std::lround(units * 1000 / font_.unitsPerEm())); };
    const QRect box = font_.boundingBox();

    const QByteArray subset = font_.subset(used_);
    const int program = file.reserve();
    file.writeStream(program, subset, "/Length1 " + QByteArray::number(subset.size()));
    const int descriptor = file.reserve();
    const int flags = (font_.fixedPitch() ? 1 : 0) | 4 | (font_.italicAngle() != 0 ? 64 : 0);
    file.writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + name +
                                     " /Flags " + QByteArray::number(flags) + " /FontBBox [" + scaled(box.left()) +
                                     ' ' + scaled(box.top()) + ' ' + scaled(box.right()) + ' ' +
                                     scaled(box.bottom()) + "] /ItalicAngle " +
                                     QByteArray::number(font_.italicAngle()) + " /Ascent " + scaled(font_.ascent()) +
                                     " /Descent " + scaled(font_.descent()) + " /CapHeight " +
                                     scaled(font_.capHeight()) + " /StemV " +
                                     QByteArray::number(font_.weight() >= 600 ? 140 : 80) +
                                     " /FontFile2 " + PdfFile::reference(program) + " >>");
    const int descendant = file.reserve();
    file.writeObject(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                     " /FontDescriptor " + PdfFile::reference(descriptor) +
                                     " /CIDToGIDMap /Identity /W " + widths() + " >>");
    const int toUnicode = file.reserve();
    file.writeStream(toUnicode, characterMap());
    file.writeObject(objectNumber_, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                        " /Encoding /Identity-H /DescendantFonts [" +
                                        PdfFile::reference(descendant) + "] /ToUnicode " +
                                        PdfFile::reference(toUnicode) + " >>");
}

}  // namespace tovra
