/*
 * Entry-box rules keyed by enum: KeyPasses decides each character for a KeyKind, and FilterKey and
 * FilterText apply that decision to one key code or to a whole text. CheckText and ProperCase
 * check and tidy finished text.
 */
#include "data/input_rules.h"

#include <algorithm>

namespace tovra {
namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool KeyPasses(QChar key, KeyKind kind)
{
    if (key == u'\b')
        return true;
    switch (kind) {
    case KeyKind::Digits: return IsDigit(key);
    case KeyKind::Letters: return IsAsciiLetter(key);
    case KeyKind::Decimal: return IsDigit(key) || key == u'.';
    case KeyKind::PhoneNumber: return IsDigit(key) || key == u',' || key == u'-';
    case KeyKind::Name: return IsAsciiLetter(key) || key == u'.' || key == u' ';
    case KeyKind::NameList: return IsAsciiLetter(key) || key == u'.' || key == u',' || key == u' ';
    case KeyKind::Any: return true;
    }
    // Reached only for a value outside the enumerators, which then lets every key pass.
    return true;
}

void FilterKey(int& keyCode, KeyKind kind)
{
    // Codes outside 16 bits cannot become a QChar, so they are blanked as well.
    if (keyCode < 0 || keyCode > 0xFFFF || !KeyPasses(QChar(keyCode), kind))
        keyCode = 0;
}

QString FilterText(const QString& text, KeyKind kind)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (KeyPasses(c, kind))
            kept.append(c);
    }
    return kept;
}

bool CheckText(const QString& text, TextRule rule)
{
    // Blank text passes both rules; any rule other than HasLetter is checked as an e-mail form.
    if (text.trimmed().isEmpty())
        return true;
    if (rule == TextRule::HasLetter)
        return std::any_of(text.begin(), text.end(), IsAsciiLetter);
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype at = text.indexOf(u'@');
    if (dot <= 0 || at <= 0)
        return false;
    if (at == dot + 1 || dot == at + 1)
        return false;
    // A second @ anywhere after the first fails the form.
    if (text.indexOf(u'@', at + 1) >= 0)
        return false;
    return !text.endsWith(u'.') && !text.endsWith(u'@');
}

QString ProperCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool startOfWord = true;
    bool afterBlank = false;
    for (QChar c : text) {
        if (c == u' ') {
            if (!afterBlank)
                result.append(c);
            afterBlank = true;
            startOfWord = true;
            continue;
        }
        // "ann lee" gives "Ann Lee"; later letters keep their case, so "mcDONALD" gives
        // "McDONALD".
        result.append(startOfWord ? c.toUpper() : c);
        startOfWord = false;
        afterBlank = false;
    }
    return result;
}

}  // namespace tovra
