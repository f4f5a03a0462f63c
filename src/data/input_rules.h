#pragma once

#include <QString>

namespace tovra {

// What the entry boxes accept: key filters, text checks and the capitalising of names.

/// True when the character passes the key filter of the kind (1 digits, 2 letters,
/// 3 digits and ".", 4 digits "," "-", 5 letters "." blank, 6 letters "." "," blank;
/// any other kind lets everything pass). Backspace always passes.
bool KeyPasses(QChar key, int kind);
/// Sets the key code to 0 when it does not pass the kind's filter.
void FilterKey(int& keyCode, int kind);
/// The text without the characters that do not pass the kind's filter.
QString FilterText(const QString& text, int kind);

/// Kind 1: blank, or holds at least one ASCII letter. Kind 2: blank, or has the form of an
/// e-mail address. Any other kind: false.
bool CheckText(const QString& text, int kind);

/// First letter of each word upper-cased, runs of blanks shortened to one; nothing lowered.
QString ProperCase(const QString& text);

}  // namespace tovra
