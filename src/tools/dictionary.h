// The dictionary of building-services terms (word.DB): looking terms up as the user
// types, in either direction, and adding or correcting a term.
//
// Matching. A typed text and a stored term are compared by their search keys: English
// letters in lower case; the Persian keyboard's yeh and keheh (U+06CC, U+06A9) and the
// alef maksura (U+0649) read as the stored Arabic yeh and kaf (U+064A, U+0643), Persian
// digits as 0-9 (common::persian, the program's one Persian comparison); blanks,
// zero-width non-joiners, hyphens and tatweels do not count ("fan coil", "fancoil" and
// "Fan-coil" are one key, and so are "فن كويل" and "فن‌كويل"). A term matches when
// its key begins with the typed key or holds it; matches come exact first, then those
// that begin with the typed text, then those that hold it, each group shortest first and
// then in the order of their keys. A stored text that lists synonyms separated by commas
// ("رادياتور، شوفاژ") matches by each of them as well as by the whole.
//
// Who: plain values and functions; one thread at a time per TermIndex.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Table;
}

namespace tools {

// One row of word.DB: English, Pertion and Memprs.
struct Term {
  std::string english;
  std::string persian;
  std::string description;
};

// The key a text is matched by (see above).
std::string searchKey(std::string_view text);

// TEXT with the Persian keyboard's yeh and keheh written as the stored Arabic letters
// (what a term is saved with); everything else unchanged.
std::string storedLetters(std::string_view text);

enum class SearchSide { English, Persian };

class TermIndex {
 public:
  TermIndex() = default;
  explicit TermIndex(std::vector<Term> terms);

  const std::vector<Term>& terms() const { return terms_; }

  // The positions in terms() of every term matching TYPED on SIDE, best first. An empty
  // typed key (nothing typed, or only blanks) matches every term, in stored order.
  std::vector<std::size_t> search(SearchSide side, std::string_view typed) const;

  // The position of the best match, or npos when nothing matches (or nothing is typed).
  std::size_t best(SearchSide side, std::string_view typed) const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<Term> terms_;
  std::vector<std::vector<std::string>> englishKeys_;  // per term: whole text, then synonyms
  std::vector<std::vector<std::string>> persianKeys_;
};

// Every term of the open cursor WORD (word.DB), in the order of its current index.
std::vector<Term> readTerms(db::Table& word);

// The F2 save of the dictionary window on the open cursor WORD: finds the term by its
// English text on idxeng (case does not count there). Found: its English and Pertion
// become ENGLISH and PERSIAN and its description stays. Not found: a new row with
// ENGLISH and PERSIAN and no description. Persian letters are stored as Arabic yeh and
// kaf. Leaves the cursor on idxeng at the saved row.
enum class SaveOutcome { Edited, Added };
SaveOutcome saveTerm(db::Table& word, std::string_view english, std::string_view persian);

// Why a term cannot be saved, or an empty text when it can: the English term is empty,
// or either text is longer than the 40 characters of its field.
std::string saveRefusal(std::string_view english, std::string_view persian);

// The program's texts of the dictionary window.
inline constexpr const char* kNotFound = "لغت مورد نظر موجود نيست";
inline constexpr const char* kEdited = "لغت يا معني ويرايش شده ثبت شد";
inline constexpr const char* kAdded = "لغت جديد ثبت شد";

}  // namespace tools
