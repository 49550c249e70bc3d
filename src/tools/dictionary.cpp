#include "tools/dictionary.h"

#include <algorithm>
#include <optional>

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"

namespace tools {

namespace {

constexpr char32_t kPersianYeh = 0x06CC, kArabicYeh = 0x064A, kAlefMaksura = 0x0649;
constexpr char32_t kKeheh = 0x06A9, kArabicKaf = 0x0643;
constexpr char32_t kZwnj = 0x200C, kTatweel = 0x0640;

// Walks the UTF-8 of TEXT, handing each character and its bytes to FN. A malformed
// byte is passed on by itself as U+FFFD, so nothing typed is ever dropped unseen.
template <class Fn>
void forEachChar(std::string_view text, Fn fn) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
      fn(char32_t{0xFFFD}, text.substr(i, 1));
      ++i;
      continue;
    }
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    fn(c, text.substr(i, n));
    i += n;
  }
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t storedLetter(char32_t c) {
  if (c == kPersianYeh || c == kAlefMaksura) return kArabicYeh;
  if (c == kKeheh) return kArabicKaf;
  return c;
}

constexpr std::size_t kFieldWidth = 40;  // English and Pertion are A 40

}  // namespace

std::string searchKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  forEachChar(text, [&](char32_t c, std::string_view bytes) {
    if (c == ' ' || c == '\t' || c == '-' || c == kZwnj || c == kTatweel || c == 0x00A0) return;
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if (c == kPersianYeh || c == kAlefMaksura || c == kKeheh) {
      appendUtf8(key, storedLetter(c));
    } else {
      key += bytes;
    }
  });
  return key;
}

std::string storedLetters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  forEachChar(text, [&](char32_t c, std::string_view bytes) {
    if (c == kPersianYeh || c == kKeheh) {
      appendUtf8(out, storedLetter(c));
    } else {
      out += bytes;
    }
  });
  return out;
}

namespace {

// The keys of one stored text: the whole text and, where it lists synonyms separated by
// commas ("رادياتور، شوفاژ"), each of them.
std::vector<std::string> keysOf(std::string_view text) {
  std::vector<std::string> keys{searchKey(text)};
  const std::string_view commas[] = {",", "\u060C"};
  std::size_t start = 0;
  bool listed = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    std::size_t width = 0;
    if (i < text.size()) {
      for (std::string_view comma : commas)
        if (text.substr(i, comma.size()) == comma) width = comma.size();
      if (width == 0) continue;
      listed = true;
    } else if (!listed) {
      break;
    }
    std::string part = searchKey(text.substr(start, i - start));
    if (!part.empty()) keys.push_back(std::move(part));
    start = i + width;
    if (width) i += width - 1;
  }
  return keys;
}

}  // namespace

TermIndex::TermIndex(std::vector<Term> terms) : terms_(std::move(terms)) {
  englishKeys_.reserve(terms_.size());
  persianKeys_.reserve(terms_.size());
  for (const Term& t : terms_) {
    englishKeys_.push_back(keysOf(t.english));
    persianKeys_.push_back(keysOf(t.persian));
  }
}

std::vector<std::size_t> TermIndex::search(SearchSide side, std::string_view typed) const {
  const auto& keys = side == SearchSide::English ? englishKeys_ : persianKeys_;
  const std::string want = searchKey(typed);
  std::vector<std::size_t> found;
  if (want.empty()) {
    found.resize(keys.size());
    for (std::size_t i = 0; i < found.size(); ++i) found[i] = i;
    return found;
  }
  // Per matching term: its group (0 exact, 1 begins with the typed text, 2 holds it) and
  // length, by its best-matching key, then the whole text's key and the term's place.
  struct Rank {
    int group;
    std::size_t length;
    const std::string* whole;
    std::size_t term;
    bool operator<(const Rank& o) const {
      if (group != o.group) return group < o.group;
      if (length != o.length) return length < o.length;
      if (*whole != *o.whole) return *whole < *o.whole;
      return term < o.term;
    }
  };
  std::vector<Rank> ranked;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::optional<Rank> best;
    for (const std::string& key : keys[i]) {
      const std::size_t at = key.find(want);
      if (at == std::string::npos) continue;
      const Rank r{key.size() == want.size() ? 0 : at == 0 ? 1 : 2, key.size(), &keys[i].front(), i};
      if (!best || r < *best) best = r;
    }
    if (best) ranked.push_back(*best);
  }
  std::sort(ranked.begin(), ranked.end());
  found.reserve(ranked.size());
  for (const Rank& r : ranked) found.push_back(r.term);
  return found;
}

std::size_t TermIndex::best(SearchSide side, std::string_view typed) const {
  if (searchKey(typed).empty()) return npos;
  const std::vector<std::size_t> found = search(side, typed);
  return found.empty() ? npos : found.front();
}

std::vector<Term> readTerms(db::Table& word) {
  std::vector<Term> terms;
  terms.reserve(word.recordCount());
  db::Field& english = word.fieldByName("English");
  db::Field& persian = word.fieldByName("Pertion");
  db::Field& description = word.fieldByName("Memprs");
  for (word.first(); !word.eof(); word.next()) {
    terms.push_back({english.asString(), persian.asString(), description.asString()});
  }
  return terms;
}

SaveOutcome saveTerm(db::Table& word, std::string_view english, std::string_view persian) {
  word.setIndexName("idxeng");
  const std::string en(english);
  const std::string fa = storedLetters(persian);
  SaveOutcome outcome = SaveOutcome::Edited;
  if (word.findKey({en})) {
    word.edit();  // the description stays as stored
  } else {
    word.insert();
    outcome = SaveOutcome::Added;
  }
  word.fieldByName("English").setString(en);
  word.fieldByName("Pertion").setString(fa);
  word.post();
  word.refresh();
  return outcome;
}

std::string saveRefusal(std::string_view english, std::string_view persian) {
  if (searchKey(english).empty()) return "لغت انگليسي را بنويسيد";
  const std::string stored = storedLetters(persian);
  for (std::string_view text : {english, std::string_view(stored)}) {
    std::string bytes;
    try {
      bytes = pdx::fromUtf8(text, 1256);
    } catch (const pdx::Error&) {
      return "لغت يا معني حرفي دارد كه در جدول لغات نوشته نمي‌شود";
    }
    if (bytes.size() > kFieldWidth) return "لغت يا معني بيش از 40 حرف است";
  }
  return {};
}

}  // namespace tools
