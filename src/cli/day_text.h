// Paradox dates and times of day as the command line writes and reads them.
//
// A Date field holds a day number (0001-01-01 is day 1, proleptic Gregorian calendar), a
// Time field milliseconds since midnight. Written as "YYYY-MM-DD" and "HH:MM:SS" (with
// ".mmm" when the milliseconds are not 0); read back in the same forms, the year with 1
// to 4 digits, month, day, hours, minutes and seconds with 1 or 2. The calendar is
// std::chrono's.
//
// Who: pure functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// "YYYY-MM-DD" of DAY; a day outside the years 1 to 9999 (damaged data) as its number.
std::string dateText(std::int64_t day);
// The day number of a valid date text; nullopt otherwise (no such day, other forms).
std::optional<std::int64_t> parseDate(std::string_view text);

// "HH:MM:SS" or "HH:MM:SS.mmm" of MS.
std::string timeText(std::int64_t ms);
// Milliseconds of a valid time text; nullopt otherwise.
std::optional<std::int64_t> parseTime(std::string_view text);

}  // namespace cli
