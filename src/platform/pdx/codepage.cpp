/*
 * Converts text between table code pages and UTF-8, and works out which code page a table uses.
 * Pages 437, 850, 1252 and 1256 go through built-in tables, read directly when decoding and
 * through a sorted reverse copy when encoding; other pages are handed to iconv, so their support
 * depends on the system's iconv. Decoding through iconv replaces bad bytes, while encoding throws
 * at the first character that has no place in the page, apart from a few best-fit substitutions
 * for 1256. The driver list at the end links language driver IDs and sort-order bytes to code
 * pages.
 */
#include "platform/pdx/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "platform/pdx/error.h"

namespace pdx {

namespace {

// Upper halves of the built-in code pages (bytes 0x00-0x7F are ASCII in all four),
// generated from the Unicode consortium's mapping files.
// 437: bytes 0x80-0xFF.
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// 850: bytes 0x80-0xFF.
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
// 1252: bytes 0x80-0xFF.
constexpr char16_t kCp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// 1256: bytes 0x80-0xFF.
constexpr char16_t kCp1256[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// A null result is how the other functions learn that a page must go through iconv. A page added
// here also needs an entry in both the page list and the switch of reverseTable.
const char16_t* builtinTable(int codePage) {
  switch (codePage) {
    case 437:
      return kCp437;
    case 850:
      return kCp850;
    case 1252:
      return kCp1252;
    case 1256:
      return kCp1256;
    default:
      return nullptr;
  }
}

std::string describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string shown;
  // Control characters are named by code alone, so that an error message never contains a raw line
  // break or tab: U+000A instead of the character itself.
  if (c >= 0x20) common::utf8::append(shown, c);
  return shown.empty() ? std::string(code) : "\"" + shown + "\" (" + code + ")";
}

// Character -> byte for the upper half of a built-in code page, sorted by character.
using Reverse = std::vector<std::pair<char16_t, unsigned char>>;

// Call it only for pages that builtinTable knows: any other number falls into the default branch
// and gets the table for 1256.
const Reverse& reverseTable(int codePage) {
  // Built on the first call and shared from then on; C++ guarantees that the initialisation of a
  // function's static runs once even when threads race to it.
  static const std::array<Reverse, 4> tables = [] {
    std::array<Reverse, 4> result;
    // The order here fixes the indexes that the switch below returns.
    const int pages[] = {437, 850, 1252, 1256};
    for (int p = 0; p < 4; ++p) {
      const char16_t* table = builtinTable(pages[p]);
      // Position i stands for byte 0x80 + i, so the first entry of 1256, the euro sign, is paired
      // with 0x80.
      for (int i = 0; i < 128; ++i) result[p].emplace_back(table[i], static_cast<unsigned char>(0x80 + i));
      std::sort(result[p].begin(), result[p].end());
    }
    return result;
  }();
  switch (codePage) {
    case 437:
      return tables[0];
    case 850:
      return tables[1];
    case 1252:
      return tables[2];
    default:
      return tables[3];
  }
}

// Characters a code page lacks that it still writes, as one of its own, the way
// Windows' best-fit conversion does: the Persian keyboard's yeh (U+06CC) and the Persian
// and Arabic-Indic digits have no place in 1256, and the Arabic yeh and the ASCII digits
// read the same to a person. Reading gives back the stored form.
int bestFitByte(int codePage, char32_t c) {
  // The result is a byte value, or -1 for no substitute. fromUtf8 asks only after the exact lookup
  // has failed, so a character with its own byte is never replaced.
  if (codePage != 1256) return -1;
  if (c == 0x06CC) return 0xED;                                               // Persian yeh -> Arabic yeh
  // U+06F5 is 5 places after U+06F0 and becomes the ASCII digit '5'. Decoding later gives '5', not
  // the Persian digit.
  if (c >= 0x06F0 && c <= 0x06F9) return '0' + static_cast<int>(c - 0x06F0);  // Persian digits
  if (c >= 0x0660 && c <= 0x0669) return '0' + static_cast<int>(c - 0x0660);  // Arabic-Indic digits
  return -1;
}

// Builds the name iconv knows a page by: 866 becomes "CP866". Page 1051 is the exception, as it
// goes by a name without a number.
std::string iconvName(int codePage) {
  if (codePage == 1051) return "HP-ROMAN8";
  return "CP" + std::to_string(codePage);
}

// Owns one iconv descriptor and closes it when destroyed. It cannot be copied, because two owners
// would close the same descriptor twice. Opening may fail without an exception, so check ok()
// before using get().
class Iconv {
 public:
  // The target comes first and the source second, the same order as in iconv_open.
  Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure with the value -1, not with a null pointer.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

bool iconvKnows(int codePage) {
  // Zero, negative and over-large numbers are turned away before a name is built from them.
  if (codePage <= 0 || codePage > 65535) return false;
  // Opening a converter is the test itself; the probe closes it again on return.
  Iconv probe("UTF-8", iconvName(codePage));
  return probe.ok();
}

[[noreturn]] void unsupported(int codePage) {
  throw Error(ErrorKind::Unsupported, "code page " + std::to_string(codePage) + " is not supported");
}

// Converts through iconv. Decoding replaces undefined input with U+FFFD; encoding throws
// InvalidArgument naming the first character the code page lacks.
std::string convertWithIconv(std::string_view input, int codePage, bool decoding) {
  Iconv cd(decoding ? "UTF-8" : iconvName(codePage), decoding ? iconvName(codePage) : "UTF-8");
  if (!cd.ok()) unsupported(codePage);
  std::string out;
  // The size is only a working amount. A result that does not fit is collected over several
  // rounds, and the extra 16 keeps the buffer usable for empty input.
  std::vector<char> buffer(4 * input.size() + 16);
  // iconv takes a pointer to non-const characters, so it works on a private copy.
  std::string in(input);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  while (true) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    // iconv moves inPtr and lowers inLeft past what it has converted, so each round carries on
    // where the last one stopped. Empty input passes a null pointer, which only sets the converter
    // to its initial state.
    std::size_t rc = iconv(cd.get(), inLeft ? &inPtr : nullptr, &inLeft, &outPtr, &outLeft);
    // Done before the result is examined: even a failed call may have converted a good stretch,
    // and it has to precede the replacement character added below.
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    // The output buffer is full. Its content has been saved above, and the next round starts again
    // at its beginning.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: bad or incomplete input at inPtr.
    if (decoding) {
      // This is U+FFFD in UTF-8. One bad byte is dropped for each replacement and conversion
      // resumes at the byte after it, so every round shortens the input and the loop ends.
      out += "\xEF\xBF\xBD";
      ++inPtr;
      --inLeft;
      // Puts the converter back in its initial state, so that nothing left from the bad sequence
      // affects the bytes after it.
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      if (inLeft == 0) break;
      continue;
    }
    // iconv leaves inPtr at the start of the sequence it could not convert. Reading one character
    // there tells malformed UTF-8 from a valid character that the page lacks.
    std::size_t pos = static_cast<std::size_t>(inPtr - in.data());
    long c = common::utf8::next(in, pos);
    if (c < 0) throw Error(ErrorKind::InvalidArgument, "text is not valid UTF-8");
    throw Error(ErrorKind::InvalidArgument, "the character " + describe(static_cast<char32_t>(c)) +
                                                " has no place in code page " + std::to_string(codePage));
  }
  return out;
}

}  // namespace

// The built-in pages are looked up first, so they are supported whatever iconv offers.
bool codePageSupported(int codePage) { return builtinTable(codePage) != nullptr || iconvKnows(codePage); }

// With a built-in page each byte has an entry, so this path has no undefined input: in 1252 the
// byte 0x81 simply becomes U+0081. An unknown page throws Unsupported through convertWithIconv.
std::string toUtf8(std::string_view bytes, int codePage) {
  const char16_t* table = builtinTable(codePage);
  if (!table) return convertWithIconv(bytes, codePage, true);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    // Without the cast a byte such as 0xED could be negative, pass the test for ASCII and never
    // reach the table. As unsigned it gives index 0x6D, which in 1256 is the Arabic yeh U+064A.
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out += ch;
    else
      common::utf8::append(out, table[b - 0x80]);
  }
  return out;
}

// Encodes the whole text or throws; the caller never receives a partly converted result.
std::string fromUtf8(std::string_view utf8, int codePage) {
  if (!builtinTable(codePage)) return convertWithIconv(utf8, codePage, false);
  const Reverse& reverse = reverseTable(codePage);
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // next moves pos past the character it returns, which is what advances the loop.
    long c = common::utf8::next(utf8, pos);
    if (c < 0) throw Error(ErrorKind::InvalidArgument, "text is not valid UTF-8");
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // Characters above U+FFFF are sent straight to the not-found branch. Cut to 16 bits, U+1F5C1
    // would be looked up as U+F5C1, a different character. The search pairs the character with
    // byte 0, below every stored byte, so lower_bound lands on that character's entry when there
    // is one.
    auto it = c > 0xFFFF ? reverse.end()
                         : std::lower_bound(reverse.begin(), reverse.end(),
                                            std::make_pair(static_cast<char16_t>(c), static_cast<unsigned char>(0)));
    // lower_bound returns the next larger character when there is no exact one, hence the second
    // test.
    if (it == reverse.end() || it->first != static_cast<char16_t>(c)) {
      if (int fit = bestFitByte(codePage, static_cast<char32_t>(c)); fit >= 0) {
        out += static_cast<char>(fit);
        continue;
      }
      throw Error(ErrorKind::InvalidArgument, "the character " + describe(static_cast<char32_t>(c)) +
                                                  " has no place in code page " + std::to_string(codePage));
    }
    out += static_cast<char>(it->second);
  }
  return out;
}

namespace {

struct Driver {
  const char* id;
  int sortOrder;
  int codePage;
};

// BDE language drivers: ID string, sort-order byte, code page. Sort-order bytes are not
// unique across drivers; the ID decides where both are present.
constexpr Driver kDrivers[] = {
    {"ascii", 0x00, 437},     {"intl", 0xB7, 437},      {"intl850", 0x54, 850},   {"nordan", 0x82, 865},
    {"nordan40", 0xE6, 865},  {"swedfin", 0xF0, 437},   {"SPANISH", 0x16, 437},   {"iceland", 0xD0, 861},
    {"turk", 0xC6, 857},      {"cyrr", 0xC0, 866},      {"czech", 0x0D, 852},     {"cskamen", 0xE2, 867},
    {"polish", 0x8F, 852},    {"hun852dc", 0xB1, 852},  {"slovene", 0xFC, 852},   {"hebrew", 0x7D, 862},
    {"grcp437", 0x4A, 737},   {"thai", 0xA6, 437},      {"ANSIINTL", 0x62, 1252}, {"ANSII850", 0x11, 1252},
    {"ANSINOR4", 0x4E, 1252}, {"ANSISPAN", 0x5D, 1252}, {"ANSISWFN", 0x69, 1252}, {"DBWINUS0", 0x4C, 1252},
    {"DBWINWE0", 0x40, 1252}, {"DBWINES0", 0x3C, 1252}, {"ANHEBREW", 0x4C, 1255}, {"ANTURK", 0xD5, 1254},
    {"ancyrr", 0x8F, 1251},   {"anczech", 0xDC, 1250},  {"anhundc", 0xE1, 1250},  {"anpolish", 0x5E, 1250},
    {"ansislov", 0x6F, 1250}, {"angreek1", 0x0E, 1253}, {"anthai", 0x75, 1252},   {"BLWINAR0", 0x3F, 1256},
    {"BLROM800", 0x14, 1051}, {"BLLT1DA0", 0x14, 1252}, {"BLLT1DE0", 0x18, 1252}, {"BLLT1UK0", 0x2F, 1252},
    {"BLLT1US0", 0x37, 1252}, {"BLLT1ES0", 0x27, 1252}, {"BLLT1FI0", 0x1E, 1252}, {"BLLT1FR0", 0x27, 1252},
    {"BLLT1CA0", 0x13, 1252}, {"BLLT1IS0", 0x2B, 1252}, {"BLLT1IT0", 0x2C, 1252}, {"BLLT1NL0", 0x29, 1252},
    {"BLLT1NO0", 0x2C, 1252}, {"BLLT1PT0", 0x33, 1252}, {"BLLT1SV0", 0x38, 1252}, {"china", 0x03, 936},
};

// Compares driver IDs without regard to case, so "ASCII" finds the entry "ascii". std::tolower is
// undefined for negative values other than EOF, so each character is made unsigned first.
bool sameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Takes the first source that answers: a positive page from the header, then the driver ID, then
// the sort-order byte. The ID matters because bytes repeat: 0x4C alone gives 1252 through
// DBWINUS0, but together with the ID ANHEBREW it gives 1255. An ID that is not listed falls
// through to the byte.
int tableCodePage(int headerCodePage, int sortOrderByte, std::string_view sortOrderId) {
  if (headerCodePage > 0) return headerCodePage;
  if (!sortOrderId.empty())
    for (const Driver& d : kDrivers)
      if (sameId(d.id, sortOrderId)) return d.codePage;
  // Without an ID the byte decides; the first driver listed with it is the usual one.
  for (const Driver& d : kDrivers)
    if (d.sortOrder == sortOrderByte) return d.codePage;
  // Reached when neither the ID nor the byte is in the list.
  return 437;
}

// The reverse of tableCodePage for the four built-in pages. Each ID and byte must agree with
// kDrivers, so that a table written with them is read back with the same page: 1256 gives byte
// 0x3F, which leads to 1256 again. Other pages give a default LanguageDriver.
LanguageDriver languageDriverFor(int codePage) {
  switch (codePage) {
    case 1256:
      return {"BLWINAR0", 0x3F};
    case 1252:
      return {"DBWINUS0", 0x4C};
    case 437:
      return {"ascii", 0x00};
    case 850:
      return {"intl850", 0x54};
    default:
      return {};
  }
}

}  // namespace pdx
