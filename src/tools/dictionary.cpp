/*
 * Searches the dictionary's terms in memory and reads and saves them in the word table. TermIndex
 * computes the comparison keys of each term once, when it is built, and a search puts the typed
 * text through the same searchKey, so both sides are always compared in one form. The index holds
 * its own copy of the terms, so a term saved later is not found until a new index is built from
 * readTerms. saveRefusal gives the reason a term cannot be stored, while saveTerm itself does not
 * call it.
 */
#include "tools/dictionary.h"

#include <algorithm>
#include <optional>

#include "common/persian_text.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"

namespace tools {

namespace {

constexpr std::size_t kFieldWidth = 40;  // English and Pertion are A 40

}  // namespace

// Keys are for comparing, not for showing: "Fan-Coil" and "fancoil" both give "fancoil". A text of
// hyphens alone gives an empty key, which callers must handle.
std::string searchKey(std::string_view text) {
  // One letter whichever keyboard typed it, word breaks of any kind left out, digits
  // of any script as 0-9; then English without case, and hyphens and tatweels out.
  const std::string name = common::persian::nameKey(common::persian::asciiDigits(text));
  std::string key;
  key.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '-') continue;
    if (c == '\xD9' && i + 1 < name.size() && name[i + 1] == '\x80') {  // tatweel U+0640
      ++i;
      continue;
    }
    // Only A to Z are changed, by range, so the bytes of Persian letters in UTF-8 pass through
    // untouched.
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

std::string storedLetters(std::string_view text) { return common::persian::storedLetters(text); }

namespace {

// The keys of one stored text: the whole text and, where it lists synonyms separated by
// commas ("رادياتور، شوفاژ"), each of them.
std::vector<std::string> keysOf(std::string_view text) {
  // The whole text's key stays first even when it is empty, because search() reads front() of
  // every list.
  std::vector<std::string> keys{searchKey(text)};
  const std::string_view commas[] = {",", "\u060C"};
  std::size_t start = 0;
  bool listed = false;
  // Runs one step past the last character so that the end of the text closes the last synonym. For
  // "ab,cd" the comma at 2 gives "ab" and the end at 5 gives "cd".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    std::size_t width = 0;
    if (i < text.size()) {
      for (std::string_view comma : commas)
        if (text.substr(i, comma.size()) == comma) width = comma.size();
      if (width == 0) continue;
      listed = true;
    } else if (!listed) {
      // Without a comma the only part would be the whole text, whose key is already in the list.
      break;
    }
    std::string part = searchKey(text.substr(start, i - start));
    if (!part.empty()) keys.push_back(std::move(part));
    start = i + width;
    // Steps over the rest of a comma of several bytes: the Persian one takes two, so i moves on by
    // one here and by one more in the loop.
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
  // Nothing to search for means the full list in its stored order, not an empty result.
  if (want.empty()) {
    found.resize(keys.size());
    for (std::size_t i = 0; i < found.size(); ++i) found[i] = i;
    return found;
  }
  // Per matching term: its group (0 exact, 1 begins with the typed text, 2 holds it) and
  // length, by its best-matching key, then the whole text's key and the term's place.
  struct Rank {
    // Lower ranks first. For "fan", the key "fan" is in group 0, "fancoil" in 1 and "exhaustfan"
    // in 2. The term's place comes last, so no two terms tie and the order is the same on each
    // run.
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
      // A term is listed once, by its best key, however many of its synonyms match.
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
  // Needed because search() answers an empty key with all terms, and the first of them would pass
  // for a match.
  if (searchKey(typed).empty()) return npos;
  const std::vector<std::size_t> found = search(side, typed);
  return found.empty() ? npos : found.front();
}

std::vector<Term> readTerms(db::Table& word) {
  std::vector<Term> terms;
  terms.reserve(word.recordCount());
  // The field objects are fetched once and read the cursor's current row, so they give new values
  // after each next().
  db::Field& english = word.fieldByName("English");
  db::Field& persian = word.fieldByName("Pertion");
  db::Field& description = word.fieldByName("Memprs");
  for (word.first(); !word.eof(); word.next()) {
    terms.push_back({english.asString(), persian.asString(), description.asString()});
  }
  return terms;
}

SaveOutcome saveTerm(db::Table& word, std::string_view english, std::string_view persian) {
  // findKey looks in the active index, so the English one must be chosen first; it stays active
  // after the call.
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

// An empty result means the term can be saved. The Persian text is checked in the form saveTerm
// will write, after storedLetters.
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
    // Measured in the table's code page, where a character takes one byte: 40 Persian letters fit
    // although they take 80 bytes in UTF-8, and 41 are refused.
    if (bytes.size() > kFieldWidth) return "لغت يا معني بيش از 40 حرف است";
  }
  return {};
}

}  // namespace tools
