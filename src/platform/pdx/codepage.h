// Text conversion between a table's code page and UTF-8, and the code page a table's
// language driver implies.
//
// What: Windows-1256, Windows-1252, DOS 437 and DOS 850 convert with built-in tables
// (every byte of each maps to one character and back; the five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same number). Other code pages go through the
// C library's iconv when it knows them (read-mostly; e.g. 936 or HP Roman-8 = 1051).
//
// Who: pure functions, any thread.
#pragma once

#include <string>
#include <string_view>

namespace pdx {

// True when text in CODEPAGE can be converted (built in or through iconv).
bool codePageSupported(int codePage);

// Bytes in CODEPAGE to UTF-8. Never fails on the bytes themselves (a byte sequence the
// code page does not define becomes U+FFFD); throws Error(Unsupported) for a code page
// that cannot be converted at all.
std::string toUtf8(std::string_view bytes, int codePage);

// UTF-8 to bytes in CODEPAGE. Code page 1256 writes the few characters a Persian
// keyboard types that it lacks as their look-alikes (Persian yeh U+06CC as Arabic yeh
// 0xED; Persian and Arabic-Indic digits as ASCII digits), so they read back in that form.
// Throws Error(InvalidArgument) naming the character when the code page lacks it or the
// input is not valid UTF-8; Error(Unsupported) for a code page that cannot be converted.
std::string fromUtf8(std::string_view utf8, int codePage);

// The code page of a table: the header's code-page word when non-zero, else the one its
// language driver implies (by sort-order ID, then by sort-order byte), else 437.
int tableCodePage(int headerCodePage, int sortOrderByte, std::string_view sortOrderId);

// The language driver ID and sort-order byte BDE uses for new tables in CODEPAGE
// ("BLWINAR0"/0x3F for 1256, "DBWINUS0"/0x4C for 1252, "ascii"/0 for 437,
// "intl850"/0x54 for 850); empty ID for a code page without a known driver.
struct LanguageDriver {
  std::string id;
  int sortOrder = 0;
};
LanguageDriver languageDriverFor(int codePage);

}  // namespace pdx
