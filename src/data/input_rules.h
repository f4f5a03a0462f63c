#pragma once

#include <QString>

namespace tovra {

// What the entry boxes accept: key filters, text checks and the capitalising of names.

/// The key filter kinds of the entry boxes. Letters are the ASCII letters.
enum class KeyKind {
    Any = 0,          ///< every key passes: no filter
    Digits = 1,       ///< "0" to "9"
    Letters = 2,      ///< "a" to "z", "A" to "Z"
    Decimal = 3,      ///< digits and "."
    PhoneNumber = 4,  ///< digits, "," and "-"
    Name = 5,         ///< letters, "." and the blank
    NameList = 6,     ///< letters, ".", "," and the blank
};

/// True when the character passes the key filter of the kind. Backspace always passes; in
/// the kinds other than Any every other control character is dropped.
bool KeyPasses(QChar key, KeyKind kind);
/// Sets the key code to 0 when it does not pass the kind's filter.
void FilterKey(int& keyCode, KeyKind kind);
/// The text without the characters that do not pass the kind's filter.
QString FilterText(const QString& text, KeyKind kind);

/// What CheckText asks of a text; a blank text passes both.
enum class TextRule {
    HasLetter = 1,  ///< holds at least one ASCII letter
    Email = 2,      ///< has the form of an e-mail address
};

/// True when the text is blank or follows the rule.
bool CheckText(const QString& text, TextRule rule);

/// First letter of each word upper-cased, runs of blanks shortened to one; nothing lowered.
QString ProperCase(const QString& text);

}  // namespace tovra
