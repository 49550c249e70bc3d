#include "common/persian_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace common::persian {
namespace {

// Arabic yeh and kaf (the stored forms) and the Persian keyboard's forms, spelt out so
// the tests do not depend on how an editor shows them.
#define YEH "\u064A"
#define FA_YEH "\u06CC"
#define KAF "\u0643"
#define FA_KAF "\u06A9"
#define ZWNJ "\u200C"

TEST(PersianText, KeyboardLettersBecomeTheStoredOnes) {
  EXPECT_EQ(storedLetters("ش" FA_YEH "راز"), "ش" YEH "راز");
  EXPECT_EQ(storedLetters(FA_KAF "رج"), KAF "رج");
  EXPECT_EQ(storedLetters("مصطف\u0649"), "مصطف" YEH);  // alef maksura at a word's end
  EXPECT_EQ(storedLetters("Tabriz 12 پ" ZWNJ "ژ"), "Tabriz 12 پ" ZWNJ "ژ") << "others kept";
  EXPECT_EQ(storedLetters("a\xFF" FA_YEH), "a\xFF" YEH) << "a stray byte is kept, not thrown";
}

TEST(PersianText, DigitsOfEveryScriptBecomeAscii) {
  EXPECT_EQ(asciiDigits("۰۱۲۳۴۵۶۷۸۹/٠١٢٣٤٥٦٧٨٩"), "0123456789/0123456789");
  EXPECT_EQ(asciiDigits("طبقه ۲"), "طبقه 2");
}

TEST(PersianText, NamesMatchWhateverTheWordBreakOrKeyboard) {
  struct Case {
    const char* typed;
    const char* stored;
    bool same;
  };
  const Case cases[] = {
      {"هواگرفتگ" YEH, "هوا" ZWNJ "گرفتگ" YEH, true},
      {"هوا گرفتگ" YEH, "هوا" ZWNJ "گرفتگ" YEH, true},
      {"بندرعباس", "بندر عباس", true},
      {" بندر  عباس ", "بندر عباس", true},
      {"ش" FA_YEH "راز", "ش" YEH "راز", true},
      {FA_KAF "رج", KAF "رج", true},
      {"اتاق خواب", "اتاق" ZWNJ "خواب", true},
      {"تهران", "تبريز", false},
      {"كرج", "كرجي", false},
      {"آبادان", "ابادان", false},  // alef with madda is a letter of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameName(c.typed, c.stored), c.same) << c.typed << " / " << c.stored;
  }
}

TEST(PersianText, CitiesSortInPersianAlphabeticalOrder) {
  // In Windows-1256 byte order پ, چ, ژ, گ and ک sort before آ; a reader expects them
  // in their places in the alphabet.
  // Some names are spelled with a yeh macro between literals, not two list items.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  const std::vector<std::string> expected = {
      "Abadeh",  // Latin before Persian
      "آبادان",       "اراك",      "اصفهان",
      "بندر عباس",  // a blank sorts before a letter
      "بندرانزل" YEH, "پارس آباد", "تبر" YEH "ز", "چابهار", "زاهدان", "ژاندارمر" YEH,
      "ك" YEH "ش",  // kaf (either form) after qaf
      "گرگان",        "ياسوج",
  };
  // NOLINTEND(bugprone-suspicious-missing-comma)
  std::vector<std::string> list = expected;
  std::reverse(list.begin(), list.end());
  std::stable_sort(list.begin(), list.end(), less);
  EXPECT_EQ(list, expected);
}

TEST(PersianText, OneLetterWhicheverFormAndTiesBrokenByBytes) {
  EXPECT_NE(compare(FA_KAF "رج", KAF "رج"), 0) << "different bytes stay distinct";
  EXPECT_LT(compare(KAF "رج", FA_KAF "رجي"), 0) << "but sort as one letter";
  EXPECT_LT(compare(FA_KAF "رج", KAF "رجي"), 0);
  EXPECT_LT(compare("قزوين", FA_KAF "اشان"), 0) << "ک after ق";
  EXPECT_LT(compare(FA_KAF "اشان", "گرگان"), 0) << "ک before گ";
  EXPECT_EQ(compare("مي" ZWNJ "خواهم", "مي" ZWNJ "خواهم"), 0);
  EXPECT_LT(compare("ميخواهم", "مي" ZWNJ "خواهن"), 0) << "ZWNJ takes no part";
  EXPECT_LT(compare("ا", "أ"), 0) << "a variant after its letter";
  EXPECT_LT(compare("أب", "اپ"), 0) << "but only when otherwise equal";
  EXPECT_LT(compare("apple", "Banana"), 0) << "Latin without regard to case";
  EXPECT_EQ(compare("", ""), 0);
  EXPECT_LT(compare("", "ا"), 0);
}

}  // namespace
}  // namespace common::persian
