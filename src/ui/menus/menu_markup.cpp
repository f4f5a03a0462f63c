/*
 * Parses menu caption markup. A caption starting with "{SIDEBAR:" describes a side bar. Other
 * captions may start with an "{IMG:n}" prefix, may be separators ("-" or empty, optionally
 * titled), and may carry a shortcut after a tab, after a modifier or as a trailing key name.
 * LeadingNumber reads numbers leniently, so bad input gives 0 or stops early instead of failing.
 * ParseSideBar reads '|'-separated options, and ColourFromValue turns a packed number into a
 * colour.
 */
#include "ui/menus/menu_markup.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace tovra {
namespace {

const QString kSideBarPrefix = QStringLiteral("{SIDEBAR:");
const QString kImagePrefix = QStringLiteral("{IMG:");

/// The number a text starts with, after blanks: an optional sign and digits; 0 when there
/// are none. Saturates instead of overflowing.
qint64 LeadingNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // Capping at the int maximum keeps value * 10 within qint64 and lets callers cast to int:
    // "99999999999" gives 2147483647.
    constexpr qint64 kLimit = std::numeric_limits<int>::max();
    qint64 value = 0;
    for (QChar c : text) {
        // Reading stops at the first non-digit: "12px" gives 12, and "-" or "abc" give 0.
        if (c < u'0' || c > u'9')
            break;
        value = std::min(value * 10 + (c.unicode() - u'0'), kLimit);
    }
    return negative ? -value : value;
}

bool Is(QStringView option, QStringView keyword)
{
    return option.compare(keyword, Qt::CaseInsensitive) == 0;
}

/// Splits the shown text from its shortcut text.
void SplitShortcut(const QString& caption, MenuCaption& result)
{
    qsizetype start = caption.indexOf(u'\t');
    qsizetype shortcutStart = start + 1;
    // Without a tab, the modifiers are tried in this order and the first one found wins. The
    // modifier stays part of the shortcut: "Open Ctrl+O" gives "Open" and "Ctrl+O".
    for (const char* modifier : {"CTRL+", "SHIFT+", "ALT+"}) {
        if (start >= 0)
            break;
        start = shortcutStart = caption.indexOf(QLatin1String(modifier), 0, Qt::CaseInsensitive);
    }
    if (start < 0) {
        // Last resort is a key name at the end after a blank, so "Delete DEL" gives "Delete" and
        // "DEL".
        static const QRegularExpression trailingKey(
            QStringLiteral("\\s(F(?:1[0-5]|[1-9])|DEL|INS|HOME|END|PGUP|PGDN)$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = trailingKey.match(caption);
        if (match.hasMatch())
            start = shortcutStart = match.capturedStart(1);
    }
    if (start < 0) {
        // No shortcut found: the whole trimmed caption is the text.
        result.text = caption.trimmed();
        return;
    }
    result.text = caption.left(start).trimmed();
    result.shortcut = caption.mid(shortcutStart).trimmed();
}

}  // namespace

bool IsSideBarCaption(const QString& caption)
{
    return caption.startsWith(kSideBarPrefix, Qt::CaseInsensitive);
}

MenuCaption ParseMenuCaption(const QString& caption, int imageCount)
{
    MenuCaption result;
    if (IsSideBarCaption(caption)) {
        result.kind = MenuItemKind::SideBar;
        return result;
    }
    QString rest = caption;
    // The first '}' anywhere in the caption closes the prefix.
    const qsizetype prefixEnd = rest.indexOf(u'}');
    if (rest.startsWith(kImagePrefix, Qt::CaseInsensitive) && prefixEnd >= 0) {
        const qint64 number = LeadingNumber(QStringView(rest).sliced(kImagePrefix.size(), prefixEnd - kImagePrefix.size()));
        result.hasImagePrefix = true;
        // A number outside 1..imageCount keeps hasImagePrefix set but gives no image:
        // "{IMG:7}Open" with 5 images shows no icon.
        result.image = number >= 1 && number <= imageCount ? int(number) : 0;
        rest = rest.mid(prefixEnd + 1);
    }
    // An empty caption or "-" is a plain separator, and "-Tools" is a separator titled "Tools".
    // Separators never show an image.
    if (rest.isEmpty() || rest.startsWith(u'-')) {
        result.text = rest.mid(1).trimmed();
        result.kind = result.text.isEmpty() ? MenuItemKind::Separator : MenuItemKind::TitledSeparator;
        result.image = 0;
        return result;
    }
    SplitShortcut(rest, result);
    return result;
}

SideBarMarkup ParseSideBar(const QString& caption)
{
    SideBarMarkup result;
    QString body = caption.mid(kSideBarPrefix.size());
    // The closing brace is optional.
    if (body.endsWith(u'}'))
        body.chop(1);
    const QStringList options = body.split(u'|');
    // The first option, upper-cased, is the kind. The rest are name:value pairs, where BOLD,
    // ITALIC, UNDERLINE and GRADIENT need no value.
    result.kind = options.front().trimmed().toUpper();
    for (const QString& option : options.mid(1)) {
        const qsizetype colon = option.indexOf(u':');
        const QStringView name = QStringView(option).left(colon).trimmed();
        const QString value = colon < 0 ? QString() : option.mid(colon + 1);
        if (Is(name, u"CAPTION")) {
            result.caption = value;
        } else if (Is(name, u"FONT")) {
            result.fontFace = value.trimmed();
        } else if (Is(name, u"BOLD")) {
            result.bold = true;
        } else if (Is(name, u"ITALIC")) {
            result.italic = true;
        } else if (Is(name, u"UNDERLINE")) {
            result.underline = true;
        } else if (Is(name, u"GRADIENT")) {
            result.gradient = true;
        } else if (Is(name, u"FSIZE")) {
            const qint64 size = LeadingNumber(value);
            // Sizes below 4 become 12 and sizes above 24 become 24: "2" gives 12, "30" gives 24.
            result.pointSize = size < 4 ? 12 : int(std::min<qint64>(size, 24));
        } else if (Is(name, u"FCOLOR")) {
            const qint64 colour = LeadingNumber(value);
            // A negative number gives black text.
            result.textColour = colour < 0 ? QColor(Qt::black) : ColourFromValue(colour);
        } else if (Is(name, u"BCOLOR")) {
            const QString word = value.trimmed();
            const qint64 colour = LeadingNumber(value);
            // NONE, BACK or a negative number means the bar has no colour of its own.
            if (Is(word, u"NONE") || Is(word, u"BACK") || colour < 0)
                result.barColour.reset();
            else
                result.barColour = ColourFromValue(colour);
        } else if (Is(name, u"WIDTH")) {
            // Clamped to 0..kMaxSideBarWidth, so a negative or oversized width is never stored.
            result.width = int(std::clamp<qint64>(LeadingNumber(value), 0, kMaxSideBarWidth));
        }
    }
    return result;
}

QColor ColourFromValue(qint64 value)
{
    // The low byte is red, the next green and the next blue: 0x0000FF is pure red and 0xFF0000
    // pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace tovra
