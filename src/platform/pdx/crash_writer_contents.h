// What pdx_crash_writer writes, shared with the test that checks it: the contents of
// file I (-1 = the "extra" file) in generation N. Sizes vary with N so that a commit
// shrinks some files and grows others; every byte depends on N and I.
#pragma once

#include <string>

namespace pdx::crash_writer {

inline std::string contents(int i, long long n) {
  std::string out = "gen " + std::to_string(n) + " file " + std::to_string(i) + "\n";
  auto size = static_cast<std::size_t>((n * 7919 + (i + 2) * 104729) % 40000);
  for (std::size_t pos = 0; pos < size; ++pos) {
    out += static_cast<char>('a' + (n + i * 7 + static_cast<long long>(pos)) % 26);
  }
  out += "\nend " + std::to_string(n) + "\n";
  return out;
}

// The generation a file claims to be (-1 when it does not say).
inline long long generationOf(const std::string& text) {
  if (text.compare(0, 4, "gen ") != 0) return -1;
  long long n = 0;
  std::size_t pos = 4;
  if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return -1;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') n = n * 10 + (text[pos++] - '0');
  return n;
}

}  // namespace pdx::crash_writer
