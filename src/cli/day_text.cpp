/*
 * Converts day numbers and milliseconds since midnight to text and back. Both parsers walk the
 * text from left to right with one shared position: digits() and separator() advance it on a
 * match, and the first mismatch ends the parse with nullopt. std::chrono does the calendar work,
 * and kEpochDay shifts between its day count and the one used here.
 */
#include "cli/day_text.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

namespace cli {

namespace {

using namespace std::chrono;

// Day number of 1970-01-01, the calendar's own day 0.
constexpr std::int64_t kEpochDay = 719163;
constexpr std::int64_t kFirstDay = 1;       // 0001-01-01
constexpr std::int64_t kLastDay = 3652059;  // 9999-12-31

// Reads 1 to MAX decimal digits at TEXT[POS]; advances POS.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t max) {
  const std::size_t start = pos;
  int value = 0;
  // Callers ask for at most 4 digits, so value cannot overflow. Surplus digits stay unread: in
  // "12345-01-01" the 5 is left for separator(), which refuses it.
  while (pos < text.size() && pos - start < max && text[pos] >= '0' && text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  if (pos == start) return std::nullopt;
  return value;
}

bool separator(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string dateText(std::int64_t day) {
  char buffer[32];
  if (day < kFirstDay || day > kLastDay) {
    std::snprintf(buffer, sizeof buffer, "%" PRId64, day);
    return buffer;
  }
  // Day 738580 less 719163 is 19417 days after 1970-01-01, which is 2023-03-01.
  const year_month_day date{sys_days{days{day - kEpochDay}}};
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buffer;
}

std::optional<std::int64_t> parseDate(std::string_view text) {
  std::size_t pos = 0;
  const auto y = digits(text, pos, 4);
  if (!y || !separator(text, pos, '-')) return std::nullopt;
  const auto m = digits(text, pos, 2);
  if (!m || !separator(text, pos, '-')) return std::nullopt;
  const auto d = digits(text, pos, 2);
  if (!d || pos != text.size()) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  // ok() has to come before sys_days, which would turn 2023-02-29 into 2023-03-01. Year 0 is valid
  // to chrono but lies before day 1, so it needs its own test.
  if (*y < 1 || !date.ok()) return std::nullopt;
  return sys_days{date}.time_since_epoch().count() + kEpochDay;
}

std::string timeText(std::int64_t ms) {
  // Hours are not wrapped at 24: 90000000 ms gives "25:00:00".
  const hh_mm_ss<milliseconds> t{milliseconds{ms}};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02" PRId64 ":%02d:%02d", static_cast<std::int64_t>(t.hours().count()),
                static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
  std::string text = buffer;
  if (t.subseconds().count() != 0) {
    std::snprintf(buffer, sizeof buffer, ".%03d", static_cast<int>(t.subseconds().count()));
    text += buffer;
  }
  return text;
}

std::optional<std::int64_t> parseTime(std::string_view text) {
  std::size_t pos = 0;
  const auto h = digits(text, pos, 2);
  if (!h || !separator(text, pos, ':')) return std::nullopt;
  const auto m = digits(text, pos, 2);
  if (!m || !separator(text, pos, ':')) return std::nullopt;
  const auto s = digits(text, pos, 2);
  if (!s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  milliseconds milli{0};
  if (pos < text.size()) {
    std::size_t start = pos + 1;
    if (!separator(text, pos, '.')) return std::nullopt;
    const auto fraction = digits(text, pos, 3);
    // Exactly three digits are required, since the number is taken as milliseconds as it stands:
    // ".5" would otherwise count as 5 ms, not 500.
    if (!fraction || pos - start != 3 || pos != text.size()) return std::nullopt;
    milli = milliseconds{*fraction};
  }
  return (hours{*h} + minutes{*m} + seconds{*s} + milli).count();
}

}  // namespace cli
