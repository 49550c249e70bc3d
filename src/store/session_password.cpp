/*
 * Finds the session password by scanning INI files line by line. sessionPassword asks iniValue for
 * the key in the user's file first and then in the one beside the executables.
 */
#include "store/session_password.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace store {

namespace {

// The carriage return of a CRLF line is dropped at the end only. The result is a view into the
// caller's text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool sameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> iniValue(const std::string& path, std::string_view key) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  bool general = true;  // keys before any section count as general ones
  std::optional<std::string> found;
  while (std::getline(in, line)) {
    std::string_view l = trim(line);
    if (l.empty() || l.front() == ';' || l.front() == '#') continue;
    if (l.front() == '[') {
      general = sameAscii(l, "[General]");
      continue;
    }
    if (!general) continue;
    auto eq = l.find('=');
    if (eq == std::string_view::npos || !sameAscii(trim(l.substr(0, eq)), key)) continue;
    std::string_view v = trim(l.substr(eq + 1));
    // Quotes come off after trimming, so blanks inside them stay. The size check keeps a lone
    // quote from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    found = std::string(v);  // the last one wins, as in the settings library
  }
  return found;
}

std::string userSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A variable that is set but empty is treated as unset.
  if (xdg && *xdg) return (std::filesystem::path(xdg) / "ZAVI.conf").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".config" / "ZAVI.conf").string();
  return {};
}

std::optional<std::string> sessionPassword(const std::string& executableFolder) {
  if (std::string user = userSettingsPath(); !user.empty()) {
    // An empty value counts as none, so the search goes on to the shipped file.
    if (auto own = iniValue(user, kSessionPasswordKey); own && !own->empty()) return own;
  }
  auto shipped = iniValue((std::filesystem::path(executableFolder) / kShippedSettingsFile).string(),
                          kSessionPasswordKey);
  if (shipped && !shipped->empty()) return shipped;
  return std::nullopt;
}

}  // namespace store
