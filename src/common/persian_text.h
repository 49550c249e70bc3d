// Persian texts as a person reads them: one letter whichever keyboard typed it, names
// that match whether a word break is written with a zero-width non-joiner, a blank or
// nothing, and alphabetical order.
//
// The stored data and the program's own texts write yeh and kaf in their Arabic forms
// (ي U+064A, ك U+0643), which Windows-1256 holds; a Persian keyboard types ی (U+06CC)
// and ک (U+06A9), and an Arabic one may type ى (U+0649) at a word's end. To a reader
// they are one letter each.
//
// Who: pure functions over UTF-8, any thread. Text that is not valid UTF-8 is taken
// byte by byte where it breaks and never throws.
#pragma once

#include <string>
#include <string_view>

namespace common::persian {

// TEXT with ی and ى written as ي and ک as ك: the form the data holds. Everything else
// is kept as it is.
std::string storedLetters(std::string_view text);
// One character as storedLetters writes it.
char32_t storedLetter(char32_t c);

// TEXT with Persian (U+06F0-U+06F9) and Arabic-Indic (U+0660-U+0669) digits written
// as 0-9.
std::string asciiDigits(std::string_view text);

// The form two names are compared in when a person looks one up: the stored letters,
// with every zero-width non-joiner and blank (space, tab, no-break space) left out, so
// "هوا‌گرفتگي", "هوا گرفتگي" and "هواگرفتگي" have one key.
std::string nameKey(std::string_view text);
inline bool sameName(std::string_view a, std::string_view b) { return nameKey(a) == nameKey(b); }

// Persian alphabetical order, for the lists a person reads:
//   آ ا ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی
// ي/ی/ى and ك/ک are one letter each; أ and إ follow ا, ؤ follows و, ة follows ه and ئ
// follows ی when the texts are otherwise equal. Zero-width non-joiners, tatweel and
// vowel marks are ignored; a blank sorts before every letter (so a shorter first word
// comes first); digits and Latin text come before Persian letters, Latin without
// regard to case. Texts equal in all of this compare by their bytes, so the order is
// total. Returns <0, 0 or >0.
int compare(std::string_view a, std::string_view b);
inline bool less(std::string_view a, std::string_view b) { return compare(a, b) < 0; }

}  // namespace common::persian
