/*
 * Reads the tables of a TrueType font through QRawFont and takes from head, hhea, maxp, OS/2 and
 * post the metrics a PDF needs. It maps glyphs back to characters through cmap and writes a
 * smaller font program for embedding. The constructor fills tables_, and fills glyphOffsets_ from
 * loca. glyphData cuts glyf by those offsets, and subset builds on it. Every multi-byte value is
 * big-endian and read through helpers that give 0 past the end of the data. subset keeps glyph
 * numbers by giving unused glyphs zero length.
 */
#include "reports/pdf/truetype_font.h"

#include <QRawFont>
#include <algorithm>
#include <map>

namespace tovra {
namespace {

/// The tables a PDF reader uses of an embedded TrueType font program.
constexpr const char* kKeptTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

// Returns 0 unless both bytes lie inside data, which covers a negative offset too.
quint32 U16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint32(p[0]) << 8 | p[1];
}

// The same two bytes read as two's complement: 0xFFE3 gives -29.
qint16 S16(const QByteArray& data, qsizetype at)
{
    return static_cast<qint16>(U16(data, at));
}

quint32 U32(const QByteArray& data, qsizetype at)
{
    // High half first; a half outside data reads as 0.
    return U16(data, at) << 16 | U16(data, at + 2);
}

// No bounds check: callers give offsets already inside data.
void PutU16(QByteArray& data, qsizetype at, quint32 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value);
}

void PutU32(QByteArray& data, qsizetype at, quint32 value)
{
    PutU16(data, at, value >> 16);
    PutU16(data, at + 2, value & 0xFFFF);
}

void AppendU16(QByteArray& data, quint32 value)
{
    data.append(char(value >> 8)).append(char(value));
}

void AppendU32(QByteArray& data, quint32 value)
{
    AppendU16(data, value >> 16);
    AppendU16(data, value & 0xFFFF);
}

// The TrueType table checksum is the sum of big-endian 32-bit words, wrapping at 2^32. A short
// last word is padded with zero bytes on the right, so bytes 01 02 03 count as 0x01020300.
quint32 Checksum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | (at + i < data.size() ? uchar(data[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// Tables and glyph outlines start on four-byte boundaries, so zero bytes fill each one up.
void PadToFour(QByteArray& data)
{
    while (data.size() % 4)
        data.append('\0');
}

/// The glyphs that the composite glyph `data` is built of.
std::vector<quint32> Components(const QByteArray& data)
{
    constexpr quint32 argsAreWords = 0x0001, hasScale = 0x0008, moreComponents = 0x0020, hasXYScale = 0x0040,
                      hasTwoByTwo = 0x0080;
    std::vector<quint32> parts;
    // A simple glyph has a non-negative contour count and no components. Data shorter than the
    // 10-byte glyph header also gives none.
    if (data.size() < 10 || S16(data, 0) >= 0)
        return parts;
    qsizetype at = 10;
    // flags starts with the more-components bit so that the first record is always read. The loop
    // also stops once fewer than 4 bytes remain.
    for (quint32 flags = moreComponents; (flags & moreComponents) && at + 4 <= data.size();) {
        flags = U16(data, at);
        parts.push_back(U16(data, at + 2));
        // Each record holds flags and a glyph index (4 bytes), then two arguments of 2 bytes each
        // when word-sized or 1 byte each otherwise. After them comes a transform of 2, 4 or 8
        // bytes.
        at += 4 + ((flags & argsAreWords) ? 4 : 2);
        if (flags & hasScale)
            at += 2;
        else if (flags & hasXYScale)
            at += 4;
        else if (flags & hasTwoByTwo)
            at += 8;
    }
    return parts;
}

/// Reads a format 4 (16-bit) or 12 (32-bit) character map into `characters`, keeping the
/// lowest character of each glyph.
void ReadCharacterMap(const QByteArray& cmap, qsizetype table, std::vector<char32_t>& characters)
{
    // Glyph 0 and glyph numbers past the glyph count are ignored. A glyph already set takes a new
    // character only when it is lower.
    const auto note = [&](char32_t character, quint32 glyph) {
        if (glyph != 0 && glyph < characters.size() && (characters[glyph] == 0 || character < characters[glyph]))
            characters[glyph] = character;
    };
    const quint32 format = U16(cmap, table);
    if (format == 4) {
        // The header stores twice the segment count.
        const qsizetype segments = U16(cmap, table + 6) / 2;
        const qsizetype ends = table + 14;
        // A two-byte pad sits between the end codes and the start codes.
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype rangeOffsets = deltas + 2 * segments;
        for (qsizetype i = 0; i < segments; ++i) {
            const quint32 start = U16(cmap, starts + 2 * i);
            const quint32 end = U16(cmap, ends + 2 * i);
            const quint32 delta = U16(cmap, deltas + 2 * i);
            const quint32 rangeOffset = U16(cmap, rangeOffsets + 2 * i);
            // The loop stops before code 0xFFFF, which closes the last segment, or when c passes
            // end.
            for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
                quint32 glyph = 0;
                if (rangeOffset == 0) {
                    // Adding idDelta wraps at 16 bits: c 0x41 with delta 0xFFE3 gives glyph 0x24.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The offset counts from the segment's own idRangeOffset entry, so the address
                    // is that entry plus rangeOffset plus two bytes per code past start.
                    glyph = U16(cmap, rangeOffsets + 2 * i + rangeOffset + 2 * (c - start));
                    if (glyph != 0)
                        glyph = (glyph + delta) & 0xFFFF;
                }
                note(c, glyph);
            }
        }
    } else if (format == 12) {
        // Each 12-byte group holds its first character, its last character and the glyph of the
        // first character.
        const quint32 groups = U32(cmap, table + 12);
        for (quint32 i = 0; i < groups; ++i) {
            const qsizetype group = table + 16 + 12 * qsizetype(i);
            const quint32 start = U32(cmap, group);
            // Clamped to the last Unicode code point.
            const quint32 end = std::min<quint32>(U32(cmap, group + 4), 0x10FFFF);
            const quint32 firstGlyph = U32(cmap, group + 8);
            // The loop also stops at the glyph count, so a group running past the glyphs is cut
            // short.
            for (quint32 c = start; c <= end && firstGlyph + (c - start) < characters.size(); ++c)
                note(c, firstGlyph + (c - start));
        }
    }
}

}  // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& font)
{
    // Only non-empty kept tables are stored, so contains() tells whether the font has one.
    for (const char* tag : kKeptTables) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables_.insert(tag, table);
    }
    // These three are stored even when empty; their readers check sizes before use.
    for (const char* tag : {"cmap", "OS/2", "post"})
        tables_.insert(tag, font.fontTable(tag));

    const QByteArray head = tables_.value("head");
    const QByteArray hhea = tables_.value("hhea");
    const QByteArray loca = tables_.value("loca");
    const QByteArray glyf = tables_.value("glyf");
    // head must reach its glyphDataFormat field after indexToLocFormat at 50, hhea must reach
    // numberOfHMetrics at 34, and maxp must reach numGlyphs at 4. An empty glyf means a font
    // without TrueType outlines. valid_ stays false in each of these cases.
    if (head.size() < 54 || hhea.size() < 36 || tables_.value("maxp").size() < 6 || glyf.isEmpty() ||
        !tables_.contains("hmtx"))
        return;
    // Never below 16 units per em.
    unitsPerEm_ = std::max<int>(U16(head, 18), 16);
    boundingBox_ = QRect(QPoint(S16(head, 36), S16(head, 38)), QPoint(S16(head, 40), S16(head, 42)));
    glyphCount_ = int(U16(tables_.value("maxp"), 4));
    ascent_ = S16(hhea, 4);
    descent_ = S16(hhea, 6);

    // indexToLocFormat 1 means 32-bit offsets; any other value is taken as 16-bit offsets stored
    // halved.
    const bool longOffsets = S16(head, 50) == 1;
    // loca needs one offset per glyph plus a final end offset, and hhea must list at least one
    // horizontal metric.
    if (loca.size() < (glyphCount_ + 1) * (longOffsets ? 4 : 2) || U16(hhea, 34) < 1)
        return;
    glyphOffsets_.resize(std::size_t(glyphCount_) + 1);
    for (int i = 0; i <= glyphCount_; ++i)
        glyphOffsets_[std::size_t(i)] = longOffsets ? U32(loca, 4 * i) : 2 * U16(loca, 2 * i);

    const QByteArray os2 = tables_.value("OS/2");
    weight_ = os2.size() >= 6 ? int(U16(os2, 4)) : 400;
    // sCapHeight exists only from OS/2 version 2 on; with an older or missing table, capHeight
    // takes the ascent.
    capHeight_ = os2.size() >= 90 && U16(os2, 0) >= 2 ? S16(os2, 88) : ascent_;
    const QByteArray post = tables_.value("post");
    if (post.size() >= 16) {
        // The italic angle is 16.16 fixed point: 0xFFF40000 gives -12.0.
        italicAngle_ = static_cast<qint32>(U32(post, 4)) / 65536.0;
        fixedPitch_ = U32(post, 12) != 0;
    }
    // Reached only when every table check passed; a font with no glyphs is still invalid.
    valid_ = glyphCount_ > 0;
}

QByteArray TrueTypeFont::glyphData(quint32 glyph) const
{
    if (glyph >= quint32(glyphCount_))
        return {};
    const quint32 start = glyphOffsets_[glyph];
    const quint32 end = glyphOffsets_[glyph + 1];
    const QByteArray glyf = tables_.value("glyf");
    // A zero-length glyph, offsets out of order, or an end past glyf all give empty data.
    if (end <= start || end > quint32(glyf.size()))
        return {};
    return glyf.mid(start, end - start);
}

std::vector<char32_t> TrueTypeFont::charactersOfGlyphs() const
{
    std::vector<char32_t> characters(std::size_t(glyphCount_), 0);
    const QByteArray cmap = tables_.value("cmap");
    // Windows Unicode tables: the full repertoire (3,10) first, then the basic plane (3,1);
    // the Unicode platform's (0,x) when the font has no Windows ones.
    std::map<int, qsizetype> byPreference;
    const quint32 count = U16(cmap, 2);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const quint32 platform = U16(cmap, record);
        const quint32 encoding = U16(cmap, record + 2);
        const qsizetype offset = U32(cmap, record + 4);
        if (platform == 3 && encoding == 10)
            byPreference.emplace(0, offset);
        else if (platform == 0)
            byPreference.emplace(1, offset);
        else if (platform == 3 && encoding == 1)
            byPreference.emplace(2, offset);
    }
    for (const auto& [preference, offset] : byPreference)
        ReadCharacterMap(cmap, offset, characters);
    return characters;
}

QByteArray TrueTypeFont::subset(std::vector<bool> used) const
{
    // Missing entries become false and marks past the glyph count are dropped, so `used` matches
    // the glyph numbering below.
    used.resize(std::size_t(glyphCount_), false);
    // Glyph 0 is always kept.
    used[0] = true;
    std::vector<quint32> pending;
    for (quint32 glyph = 0; glyph < used.size(); ++glyph) {
        if (used[glyph])
            pending.push_back(glyph);
    }
    // Composite parts are followed through a stack. Each glyph is marked before it is pushed, so
    // it is processed once even when several composites share it.
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        for (const quint32 part : Components(glyphData(glyph))) {
            if (part < used.size() && !used[part]) {
                used[part] = true;
                pending.push_back(part);
            }
        }
    }

    QByteArray glyf;
    QByteArray loca;
    // Every glyph gets a loca entry. An unused glyph gets the same offset as the next one, a zero
    // length, so no glyph is renumbered.
    for (quint32 glyph = 0; glyph < quint32(glyphCount_); ++glyph) {
        AppendU32(loca, quint32(glyf.size()));
        if (used[glyph]) {
            glyf += glyphData(glyph);
            PadToFour(glyf);
        }
    }
    // The final end offset closes the last glyph.
    AppendU32(loca, quint32(glyf.size()));

    // std::map sorts the tags byte by byte, which gives the ascending order the table directory
    // needs.
    std::map<QByteArray, QByteArray> tables;  // in the order of their tags
    // Only the kept tables go in, so cmap, OS/2 and post are left out of the subset.
    for (auto it = tables_.begin(); it != tables_.end(); ++it) {
        if (std::find_if(std::begin(kKeptTables), std::end(kKeptTables),
                         [&](const char* tag) { return it.key() == tag; }) != std::end(kKeptTables))
            tables[it.key()] = it.value();
    }
    tables["glyf"] = glyf;
    tables["loca"] = loca;
    // head is edited in this copy only; tables_ keeps the font's own bytes.
    QByteArray& head = tables["head"];
    PutU32(head, 8, 0);   // checkSumAdjustment, set below
    // Set to 1 because the new loca holds 32-bit offsets.
    PutU16(head, 50, 1);  // long loca offsets

    const quint32 count = quint32(tables.size());
    // Finds the largest power of two not above the table count: 9 tables give power 8 and log2 3.
    quint32 power = 1;
    int log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    AppendU32(font, 0x00010000);
    AppendU16(font, count);
    // searchRange, entrySelector and rangeShift follow; for 9 tables they are 128, 3 and 16.
    AppendU16(font, power * 16);
    AppendU16(font, quint32(log2));
    AppendU16(font, count * 16 - power * 16);
    // The data starts after the 12-byte header and 16 bytes per directory record: with 9 tables,
    // at 156.
    quint32 offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        font += tag;
        AppendU32(font, Checksum(data));
        AppendU32(font, offset);
        AppendU32(font, quint32(data.size()));
        // Advances by the padded length, matching the PadToFour applied when the data is written.
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    qsizetype headAt = 0;
    // Tables are written in directory order, so each lands at the offset its record gives.
    for (const auto& [tag, data] : tables) {
        if (tag == "head")
            headAt = font.size();
        font += data;
        PadToFour(font);
    }
    // checkSumAdjustment is 0xB1B0AFBA minus the whole-font checksum taken while the field is 0,
    // so the finished file sums to that constant.
    PutU32(font, headAt + 8, 0xB1B0AFBA - Checksum(font));
    return font;
}

}  // namespace tovra
