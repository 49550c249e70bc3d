#include "common/persian_text.h"

#include <vector>

#include "common/utf8.h"

namespace common::persian {

namespace {

constexpr char32_t kZwnj = 0x200C;

// The characters of TEXT; a byte that does not start a well-formed sequence stands for
// itself (as U+DC00 + byte, i.e. U+DC80-U+DCFF, outside every range below), so nothing
// is lost or thrown.
std::u32string characters(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    long c = utf8::next(text, pos);
    if (c < 0) {
      out += static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(text[pos]));
      ++pos;
    } else {
      out += static_cast<char32_t>(c);
    }
  }
  return out;
}

// Back to UTF-8, the stand-ins of stray bytes as those bytes.
std::string text(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) {
    if (c >= 0xDC80 && c <= 0xDCFF)
      out += static_cast<char>(c - 0xDC00);
    else
      utf8::append(out, c);
  }
  return out;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0; }

// Where a character sorts: PRIMARY orders letters, SECONDARY orders the variants of one
// letter; IGNORED characters take no part.
struct Weight {
  int primary = 0;
  int secondary = 0;
  bool ignored = false;
};

// The alphabet in order; each entry lists the letter and then its variants.
constexpr std::u32string_view kAlphabet[] = {
    U"\u0622",              // آ
    U"\u0627\u0623\u0625",  // ا أ إ
    U"\u0628",
    U"\u067E",
    U"\u062A",
    U"\u062B",
    U"\u062C",
    U"\u0686",
    U"\u062D",
    U"\u062E",
    U"\u062F",
    U"\u0630",
    U"\u0631",
    U"\u0632",
    U"\u0698",
    U"\u0633",
    U"\u0634",
    U"\u0635",
    U"\u0636",
    U"\u0637",
    U"\u0638",
    U"\u0639",
    U"\u063A",
    U"\u0641",
    U"\u0642",
    U"\u0643\u06A9",  // ك ک
    U"\u06AF",
    U"\u0644",
    U"\u0645",
    U"\u0646",
    U"\u0648\u0624",              // و ؤ
    U"\u0647\u0629\u06C0",        // ه ة ۀ
    U"\u064A\u06CC\u0649\u0626",  // ي ی ى ئ
    U"\u0621",                    // ء
};

constexpr int kLetterBase = 0x10000;  // above every code point of the Latin and digit ranks

Weight weight(char32_t c) {
  if (c == kZwnj || c == 0x200D || c == 0x0640 || (c >= 0x064B && c <= 0x0652)) return {0, 0, true};
  if (isBlank(c)) return {1, 0, false};
  if (c >= 'A' && c <= 'Z') return {static_cast<int>(c - 'A' + 'a'), 1, false};
  if (c < 0x0600) return {static_cast<int>(c), 0, false};
  const int count = static_cast<int>(std::size(kAlphabet));
  for (int letter = 0; letter < count; ++letter) {
    const std::u32string_view forms = kAlphabet[letter];
    const auto at = forms.find(c);
    if (at == std::u32string_view::npos) continue;
    // ی and ى are typed forms of ي, ک of ك: the same letter in every respect.
    const int variant = (c == 0x06CC || c == 0x0649 || c == 0x06A9) ? 0 : static_cast<int>(at);
    return {kLetterBase + letter, variant, false};
  }
  return {kLetterBase + count + static_cast<int>(c), 0, false};  // after the alphabet
}

std::vector<Weight> weights(std::string_view s) {
  std::vector<Weight> out;
  for (char32_t c : characters(s)) {
    Weight w = weight(c);
    if (!w.ignored) out.push_back(w);
  }
  return out;
}

int sign(int x) { return (x > 0) - (x < 0); }

}  // namespace

char32_t storedLetter(char32_t c) {
  switch (c) {
    case 0x06CC:  // Persian yeh
    case 0x0649:
      return 0x064A;  // alef maksura
    case 0x06A9:
      return 0x0643;  // keheh
    default:
      return c;
  }
}

std::string storedLetters(std::string_view s) {
  std::u32string chars = characters(s);
  for (char32_t& c : chars) c = storedLetter(c);
  return text(chars);
}

std::string asciiDigits(std::string_view s) {
  std::u32string chars = characters(s);
  for (char32_t& c : chars) {
    if (c >= 0x06F0 && c <= 0x06F9)
      c = '0' + (c - 0x06F0);
    else if (c >= 0x0660 && c <= 0x0669)
      c = '0' + (c - 0x0660);
  }
  return text(chars);
}

std::string nameKey(std::string_view s) {
  std::u32string out;
  for (char32_t c : characters(s))
    if (c != kZwnj && !isBlank(c)) out += storedLetter(c);
  return text(out);
}

int compare(std::string_view a, std::string_view b) {
  const std::vector<Weight> wa = weights(a), wb = weights(b);
  const std::size_t n = std::min(wa.size(), wb.size());
  for (std::size_t i = 0; i < n; ++i)
    if (wa[i].primary != wb[i].primary) return sign(wa[i].primary - wb[i].primary);
  if (wa.size() != wb.size()) return wa.size() < wb.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i)
    if (wa[i].secondary != wb[i].secondary) return sign(wa[i].secondary - wb[i].secondary);
  return sign(a.compare(b));
}

}  // namespace common::persian
