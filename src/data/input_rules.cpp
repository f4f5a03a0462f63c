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

bool KeyPasses(QChar key, int kind)
{
    if (key == u'\b')
        return true;
    switch (kind) {
    case 1: return IsDigit(key);
    case 2: return IsAsciiLetter(key);
    case 3: return IsDigit(key) || key == u'.';
    case 4: return IsDigit(key) || key == u',' || key == u'-';
    case 5: return IsAsciiLetter(key) || key == u'.' || key == u' ';
    case 6: return IsAsciiLetter(key) || key == u'.' || key == u',' || key == u' ';
    default: return true;
    }
}

void FilterKey(int& keyCode, int kind)
{
    if (keyCode < 0 || keyCode > 0xFFFF || !KeyPasses(QChar(keyCode), kind))
        keyCode = 0;
}

QString FilterText(const QString& text, int kind)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (KeyPasses(c, kind))
            kept.append(c);
    }
    return kept;
}

bool CheckText(const QString& text, int kind)
{
    if (text.trimmed().isEmpty())
        return kind == 1 || kind == 2;
    if (kind == 1)
        return std::any_of(text.begin(), text.end(), IsAsciiLetter);
    if (kind != 2)
        return false;
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype at = text.indexOf(u'@');
    if (dot <= 0 || at <= 0)
        return false;
    if (at == dot + 1 || dot == at + 1)
        return false;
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
        result.append(startOfWord ? c.toUpper() : c);
        startOfWord = false;
        afterBlank = false;
    }
    return result;
}

}  // namespace tovra
