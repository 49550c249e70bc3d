// Small path and name helpers of the table engine. Paths are '/'-separated UTF-8.
#pragma once

#include <string>

namespace pdx {

// The last component of PATH ("walls.DB" of "/data/walls.DB").
inline std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of PATH: "." for a bare name, "/" for a file in the root.
inline std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// S with ASCII letters in upper case (file names compare without regard to case).
inline std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  return s;
}

}  // namespace pdx
