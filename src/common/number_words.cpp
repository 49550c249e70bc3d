/*
 * Turns small whole numbers into Persian words by table lookup, with digits as the fallback
 * outside the tables. Counts from 21 to 49 are put together at run time from a tens word, a
 * non-joiner, the conjunction and a ones word. Floor names are stored whole, because ordinals such
 * as those for 1 and 3 differ from the count words. Both functions check the range before they
 * index a table, so the bounds in the conditions and the table sizes must change together.
 */
#include "common/number_words.h"

#include "common/number_text.h"
#include "common/rounding.h"

// Byte sequence of U+200C, kept apart from neighbouring literals so that it
// joins them by literal concatenation.
#define GARMA_ZWNJ "\xE2\x80\x8C"

namespace common {
namespace {

// The index is the number itself. Entry 0 is the same word that names floor 0, so a count of zero
// reads that way too.
constexpr std::string_view kOnes[] = {
    "همكف",    // 0
    "يك",      // 1
    "دو",      // 2
    "سه",      // 3
    "چهار",    // 4
    "پنج",     // 5
    "شش",      // 6
    "هفت",     // 7
    "هشت",     // 8
    "نه",      // 9
    "ده",      // 10
    "يازده",   // 11
    "دوازده",  // 12
    "سيزده",   // 13
    "چهارده",  // 14
    "پانزده",  // 15
    "شانزده",  // 16
    "هفده",    // 17
    "هجده",    // 18
    "نوزده",   // 19
};

// Indexed by the tens digit less 2, so entry 0 is twenty and entry 3 is fifty.
constexpr std::string_view kTens[] = {"بيست", "سي", "چهل", "پنجاه"};  // 20..50

constexpr std::string_view kConjunction = "و";

// Some names are two words joined by a zero-width non-joiner, not two list items.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr std::string_view kFloorNames[] = {
    "منهاي پنج",                 // -5
    "منهاي چهار",                // -4
    "منهاي سه",                  // -3
    "منهاي دو",                  // -2
    "منهاي يك",                  // -1
    "همكف",                      // 0
    "اول",                       // 1
    "دوم",                       // 2
    "سوم",                       // 3
    "چهارم",                     // 4
    "پنجم",                      // 5
    "ششم",                       // 6
    "هفتم",                      // 7
    "هشتم",                      // 8
    "نهم",                       // 9
    "دهم",                       // 10
    "يازدهم",                    // 11
    "دوازدهم",                   // 12
    "سيزدهم",                    // 13
    "چهاردهم",                   // 14
    "پانزدهم",                   // 15
    "شانزدهم",                   // 16
    "هفدهم",                     // 17
    "هجدهم",                     // 18
    "نوزدهم",                    // 19
    "بيستم",                     // 20
    "بيست" GARMA_ZWNJ "ويكم",    // 21
    "بيست" GARMA_ZWNJ "ودوم",    // 22
    "بيست" GARMA_ZWNJ "وسوم",    // 23
    "بيست" GARMA_ZWNJ "وچهارم",  // 24
    "بيست" GARMA_ZWNJ "وپنجم",   // 25
    "بيست" GARMA_ZWNJ "وششم",    // 26
    "بيست" GARMA_ZWNJ "وهفتم",   // 27
    "بيست" GARMA_ZWNJ "وهشتم",   // 28
    "بيست" GARMA_ZWNJ "ونهم",    // 29
    "سيم",                       // 30
    "سي" GARMA_ZWNJ "ويكم",      // 31
    "سي" GARMA_ZWNJ "ودوم",      // 32
    "سي" GARMA_ZWNJ "وسوم",      // 33
    "سي" GARMA_ZWNJ "وچهارم",    // 34
    "سي" GARMA_ZWNJ "وپنجم",     // 35
    "سي" GARMA_ZWNJ "وششم",      // 36
    "سي" GARMA_ZWNJ "وهفتم",     // 37
    "سي" GARMA_ZWNJ "وهشتم",     // 38
    "سي" GARMA_ZWNJ "ونهم",      // 39
    "چهلم",                      // 40
    "چهل" GARMA_ZWNJ "ويكم",     // 41
    "چهل" GARMA_ZWNJ "ودوم",     // 42
    "چهل" GARMA_ZWNJ "وسوم",     // 43
    "چهل" GARMA_ZWNJ "وچهارم",   // 44
    "چهل" GARMA_ZWNJ "وپنجم",    // 45
    "چهل" GARMA_ZWNJ "وششم",     // 46
    "چهل" GARMA_ZWNJ "وهفتم",    // 47
    "چهل" GARMA_ZWNJ "وهشتم",    // 48
    "چهل" GARMA_ZWNJ "ونهم",     // 49
    "پنجاهم",                    // 50
};
// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

std::string numberWords(long long n) {
  // The lower bound keeps a negative n from being used as an index; such a count falls through to
  // digits.
  if (n >= 0 && n < 20) return std::string(kOnes[n]);
  // For 45, 45 / 10 - 2 = 2 picks the word for forty and 45 % 10 = 5 the word for five. The upper
  // bound also protects kTens, where 60 would give index 4, one past its end.
  if (n >= 20 && n <= 50) {
    std::string out(kTens[n / 10 - 2]);
    // Round tens stand alone. Without this test, 20 would gain the conjunction and the word of
    // entry 0.
    if (n % 10 != 0) {
      out += kZeroWidthNonJoiner;
      out += kConjunction;
      out += kOnes[n % 10];
    }
    return out;
  }
  return std::to_string(n);
}

std::string floorName(double tabage) {
  const double whole = roundHalfEven(tabage, 0);
  // The test uses the rounded value, so 50.5 rounds to 50 and is still named. It must come before
  // the cast, since converting a double beyond the int range is undefined. Adding 5 moves floor -5
  // to index 0 and floor 50 to index 55, the last entry.
  if (whole >= -5 && whole <= 50) return std::string(kFloorNames[static_cast<int>(whole) + 5]);
  // Writes the value as given, not the rounded one: 51.5 gives "51.5" and not "52".
  return generalText(tabage).str();
}

}  // namespace common
