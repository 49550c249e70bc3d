// The session password setting, read without Qt: the password that opens the
// protected tables of a data folder (the theme tables) is a setting of the program,
// never a constant of its code. The shipped value lies in garma.ini beside the
// executables ([General] SessionPassword=...); the user's own settings file (on Linux
// $XDG_CONFIG_HOME/ZAVI.conf, else ~/.config/ZAVI.conf), when it holds the same value,
// overrides it, as the windows' settings do.
//
// Who: plain functions; they read files each time they are called.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// KEY of the INI file at PATH, in [General] or before any section, blanks trimmed and
// one pair of surrounding quotes removed; nothing when the file or the key is missing.
std::optional<std::string> iniValue(const std::string& path, std::string_view key);

// The user's settings file (see above); empty when no home folder is known.
std::string userSettingsPath();

// The session password for a program in EXECUTABLE_FOLDER: the user's non-empty value,
// else garma.ini's; nothing when neither holds one.
std::optional<std::string> sessionPassword(const std::string& executableFolder);

inline constexpr std::string_view kSessionPasswordKey = "SessionPassword";
inline constexpr std::string_view kShippedSettingsFile = "garma.ini";

}  // namespace store
