/*
 * Checks the dictionary on two levels: key making, ranking and refusals on literal texts in
 * memory, then search and saving on a copy of the shipped word.DB. The memory cases build a
 * TermIndex from kFixture and compare the order of what it finds. The table cases open word.DB on
 * idxeng, read it through readTerms and build the same kind of index from the rows. A TermIndex
 * holds its own terms, so a case that saves must read the table again before it can search for the
 * new row.
 */
#include "tools/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/store_test_support.h"

namespace tools {
namespace {

// The slash of "kcal/h" must survive while the hyphen of "U-value" goes, so a searchKey that
// dropped all punctuation would fail here.
TEST(DictionaryKey, CaseLettersAndSeparators) {
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {
      {"Fan Coil", "fancoil"},
      {"FAN-COIL", "fancoil"},
      {"  U-value ", "uvalue"},
      {"kcal/h", "kcal/h"},
      // Persian keyboard letters read as the stored ones; the ZWNJ and blanks do not count.
      {"فن کویل", "فنكويل"},
      {"فن‌كويل", "فنكويل"},
      {"بويلر", "بويلر"},
      {"بویلر", "بويلر"},
      {"مى", "مي"},     // alef maksura
      {"ـديگ", "ديگ"},  // tatweel
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(searchKey(c.typed), c.key) << c.typed;
}

// Unlike searchKey, storedLetters keeps blanks, the zero-width non-joiner and capital letters,
// because its result is saved and not merely compared.
TEST(DictionaryKey, StoredLettersChangeOnlyYehAndKeheh) {
  EXPECT_EQ(storedLetters("کویل فن‌کویل"), "كويل فن‌كويل");
  EXPECT_EQ(storedLetters("Boiler ديگ"), "Boiler ديگ");
}

// Stored order differs from ranked order: "Coil" stands last, at position 5, yet must come first
// when "coil" is typed. "Boiler" must stay at position 0, which a case below expects from best.
const std::vector<Term> kFixture = {
    {"Boiler", "ديگ، بويلر", ""},        {"Boiler room", "موتورخانه", ""},
    {"Steam boiler", "ديگ بخار", ""},    {"Fan coil unit", "فن‌كويل", ""},
    {"Cooling coil", "كويل سرمايي", ""}, {"Coil", "كويل", ""},
};

// Turns the positions from search into English texts without reordering them, so comparing the
// lists checks the ranking as well as the matches.
std::vector<std::string> englishOf(const TermIndex& index, SearchSide side, const char* typed) {
  std::vector<std::string> out;
  for (std::size_t i : index.search(side, typed)) out.push_back(index.terms()[i].english);
  return out;
}

// For "coil" the exact key comes first; "coolingcoil" and "fancoilunit" both merely hold it and
// both have 11 letters, so the order of their keys decides and c goes before f.
TEST(DictionarySearch, MatchesAsTheUserTypesBestFirst) {
  const TermIndex index(kFixture);
  using V = std::vector<std::string>;
  const struct {
    SearchSide side;
    const char* typed;
    V found;
  } cases[] = {
      {SearchSide::English, "b", {"Boiler", "Boiler room", "Steam boiler"}},
      {SearchSide::English, "BOILER", {"Boiler", "Boiler room", "Steam boiler"}},
      {SearchSide::English, "boiler r", {"Boiler room"}},
      {SearchSide::English, "coil", {"Coil", "Cooling coil", "Fan coil unit"}},
      {SearchSide::English, "fancoil", {"Fan coil unit"}},
      {SearchSide::English, "chiller", {}},
      // Persian, typed with the Persian keyboard's letters.
      {SearchSide::Persian, "دیگ", {"Boiler", "Steam boiler"}},  // by its synonym
      {SearchSide::Persian, "بویلر", {"Boiler"}},
      {SearchSide::Persian, "فن کویل", {"Fan coil unit"}},
      {SearchSide::Persian, "کویل", {"Coil", "Cooling coil", "Fan coil unit"}},
      {SearchSide::Persian, "چيلر", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(englishOf(index, c.side, c.typed), c.found) << c.typed;
}

// A lone blank gives an empty key. Search then lists all six terms, but best must answer npos
// instead of the first of them.
TEST(DictionarySearch, NothingTypedListsEveryTermAndHasNoBestMatch) {
  const TermIndex index(kFixture);
  EXPECT_EQ(index.search(SearchSide::English, " ").size(), kFixture.size());
  EXPECT_EQ(index.best(SearchSide::Persian, ""), TermIndex::npos);
  EXPECT_EQ(index.best(SearchSide::English, "xyz"), TermIndex::npos);
  EXPECT_EQ(index.best(SearchSide::English, "boiler"), 0u);
}

// The limit is inclusive: 40 letters pass and 41 are refused. An English text of blanks counts as
// empty, while a missing Persian text is allowed.
TEST(DictionarySaveRefusal, EmptyTermLongTextsAndForeignLetters) {
  const std::string forty(40, 'a');
  const struct {
    std::string english, persian;
    bool refused;
  } cases[] = {
      {"Chiller", "چيلر", false},
      {"Chiller", "", false},
      {"", "چيلر", true},
      {"   ", "چيلر", true},
      {forty, "", false},
      {forty + "a", "", true},
      {"Chiller", std::string(40 * 2, '\xd8') /* not UTF-8 */, true},
      {"Chiller", "چيلر \xe2\x9c\x93", true},  // a check mark, not in the table's code page
      {"Chiller", "چیلر", false},              // Persian yeh is stored as Arabic yeh
  };
  // Only whether a reason is given is compared, so the wording of the refusals can change freely.
  for (const auto& c : cases)
    EXPECT_EQ(!saveRefusal(c.english, c.persian).empty(), c.refused) << c.english << "|" << c.persian;
}

// The shipped dictionary, in a data folder made from the project's sources.
class ShippedDictionary : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so the folder is copied anew and a term saved by
  // one case is not seen by the next. The saving cases look rows up by English text with findKey
  // and therefore need idxeng chosen here.
  void SetUp() override {
    store::testing::copyDemoFolder(folder.str());
    database.setDirectory(folder.str());
    database.open();
    word.setTableName("word.DB");
    word.open();
    word.setIndexName("idxeng");
  }
  // The order of these members matters: each is built from the one before where it needs it, and
  // the folder, declared first, is destroyed last, after the table and database that use its
  // files.
  store::testing::TempFolder folder{"dictionary"};
  db::Session session;
  db::Database database{session, "Rof"};
  db::Table word{database};
};

TEST_F(ShippedDictionary, EveryTermIsFoundFirstByItsEnglishAndByItsPersian) {
  const TermIndex index(readTerms(word));
  // Without this floor, a table read as empty would pass the loop below without a single check.
  ASSERT_GE(index.terms().size(), 454u);
  for (std::size_t i = 0; i < index.terms().size(); ++i) {
    const Term& t = index.terms()[i];
    // Demanding position i itself, not just some match, also means that two terms sharing one
    // English text would fail for at least one of them.
    EXPECT_EQ(index.best(SearchSide::English, t.english), i) << t.english;
    EXPECT_EQ(index.best(SearchSide::Persian, t.persian), i) << t.persian;
    EXPECT_FALSE(t.description.empty()) << t.english;
  }
}

// "icu" finds "Intensive care unit, ICU" through the part after the comma, which is an exact key
// of its own; "cfm" does the same through the part before it.
TEST_F(ShippedDictionary, WhereAnEngineerLooksFirst) {
  const TermIndex index(readTerms(word));
  const struct {
    SearchSide side;
    const char* typed;
    const char* english;
  } cases[] = {
      {SearchSide::English, "u-value", "U-value"},
      {SearchSide::English, "r value", "R-value"},
      {SearchSide::English, "fan coil", "Fan coil unit"},
      {SearchSide::English, "vrf", "VRF system"},
      {SearchSide::English, "cfm", "CFM, cubic feet per minute"},
      {SearchSide::English, "GPM", "gpm, gallons per minute"},
      {SearchSide::English, "btu", "Btu, British thermal unit"},
      {SearchSide::English, "psi", "psi, pounds per square inch"},
      {SearchSide::English, "kcal/h", "kcal/h"},
      {SearchSide::English, "window", "Window"},
      {SearchSide::English, "expansion valve", "Expansion valve"},
      {SearchSide::Persian, "بویلر", "Boiler"},
      {SearchSide::Persian, "شوفاژ", "Radiator"},
      {SearchSide::Persian, "فن کویل", "Fan coil unit"},
      {SearchSide::Persian, "ضریب انتقال حرارت کلی", "Overall heat transfer coefficient"},
      {SearchSide::English, "icu", "Intensive care unit, ICU"},
      {SearchSide::Persian, "دمپر ضد حريق", "Fire damper"},
  };
  for (const auto& c : cases) {
    const std::size_t at = index.best(c.side, c.typed);
    // Must stop the test here, since npos would index far past the end of terms().
    ASSERT_NE(at, TermIndex::npos) << c.typed;
    EXPECT_EQ(index.terms()[at].english, c.english) << c.typed;
  }
}

std::string field(db::Table& t, const char* name) { return t.fieldByName(name).asString(); }

TEST_F(ShippedDictionary, SavingCorrectsATranslationAndKeepsItsDescription) {
  ASSERT_TRUE(word.findKey({std::string("Boiler")}));
  const std::string description = field(word, "Memprs");
  // An empty description would let the last comparison pass even if the save had wiped it.
  ASSERT_FALSE(description.empty());
  // Case does not count in the lookup; the English text is saved as typed.
  EXPECT_EQ(saveTerm(word, "boiler", "ديگ گرمايش"), SaveOutcome::Edited);
  ASSERT_TRUE(word.findKey({std::string("boiler")}));
  EXPECT_EQ(field(word, "English"), "boiler");
  EXPECT_EQ(field(word, "Pertion"), "ديگ گرمايش");
  EXPECT_EQ(field(word, "Memprs"), description);
}

TEST_F(ShippedDictionary, SavingAnUnknownTermAddsItWithoutDescription) {
  const std::size_t before = word.recordCount();
  EXPECT_EQ(saveTerm(word, "Thermal wheel", "چرخ حرارتی"), SaveOutcome::Added);
  // Exactly one more row: an unknown term must be appended and must not overwrite an existing one.
  EXPECT_EQ(word.recordCount(), before + 1);
  ASSERT_TRUE(word.findKey({std::string("Thermal wheel")}));
  EXPECT_EQ(field(word, "Pertion"), "چرخ حرارتي");  // stored with Arabic yeh
  // Null and an empty text both count as no description.
  EXPECT_TRUE(word.fieldByName("Memprs").isNull() || field(word, "Memprs").empty());
  // The new term is found by the next search, both ways.
  const TermIndex index(readTerms(word));
  EXPECT_EQ(index.terms()[index.best(SearchSide::Persian, "چرخ حرارتی")].english, "Thermal wheel");
}

}  // namespace
}  // namespace tools
