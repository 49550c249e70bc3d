// Dates and times as the command line writes and reads them: known day numbers, the
// calendar's edges, and texts that are no date or time.
#include "cli/day_text.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(DayText, DatesRoundTripAtKnownDays) {
  const std::pair<const char*, std::int64_t> days[] = {
      {"0001-01-01", 1},      {"1970-01-01", 719163},  {"2000-02-29", 730179},
      {"2023-03-01", 738580}, {"9999-12-31", 3652059},
  };
  for (const auto& [text, day] : days) {
    EXPECT_EQ(parseDate(text), day) << text;
    EXPECT_EQ(dateText(day), text) << day;
  }
  EXPECT_EQ(parseDate("2023-3-1"), 738580);  // one-digit month and day
  for (const char* bad : {"2023-02-29", "0000-01-01", "2023-01-32", "2023-13-01", "2023-01-01x", " 2023-01-01",
                          "12345-01-01", "2023/01/01", "", "-1-01-01"})
    EXPECT_FALSE(parseDate(bad)) << "'" << bad << "'";
  // A damaged day number is shown as the number it is.
  EXPECT_EQ(dateText(0), "0");
  EXPECT_EQ(dateText(3652060), "3652060");
}

TEST(DayText, TimesRoundTripWithOptionalMilliseconds) {
  const std::pair<const char*, std::int64_t> times[] = {
      {"00:00:00", 0}, {"12:34:56", 45296000}, {"23:59:59.999", 86399999}, {"00:00:01.050", 1050}};
  for (const auto& [text, ms] : times) {
    EXPECT_EQ(parseTime(text), ms) << text;
    EXPECT_EQ(timeText(ms), text) << ms;
  }
  EXPECT_EQ(parseTime("1:2:3"), 3723000);
  for (const char* bad :
       {"24:00:00", "12:60:00", "12:00:60", "12:00", "12:00:00.5", "12:00:00.1234", "12:00:00 ", "a2:00:00"})
    EXPECT_FALSE(parseTime(bad)) << "'" << bad << "'";
}

}  // namespace
}  // namespace cli
