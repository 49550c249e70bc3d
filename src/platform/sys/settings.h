// The program's configuration: where the data folder is and the session
// password that opens the protected tables of that folder.
//
// The data folder lives in the user's store under the value `Path` (on Windows
// HKEY_CURRENT_USER\Software\ZAVI\Path). The session password is a setting,
// never a constant of the code: the shipped value comes from garma.ini beside
// the executable (value `SessionPassword`), and the same value in the user's
// store, when present, overrides it.
//
// Both stores are handed in, so tests run against files in a temporary folder.
// Used from the user-interface thread only.
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

#include "platform/sys/settings_store.h"

namespace sys {

// A setting could not be written; the message names the store.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // `user` is read and written; `shipped` (may be null) is only read.
  Settings(std::unique_ptr<SettingsStore> user, std::unique_ptr<SettingsStore> shipped);

  // The running program's settings: the native user store and the file
  // garma.ini in `executableFolder`.
  static Settings forProgram(const QString& executableFolder);

  // Whether the program's key exists in the user's store (a first start on a
  // machine finds none).
  bool dataFolderKeyExists() const;

  // The data folder as stored, in the platform's separators turned to '/';
  // empty when the value is missing or empty.
  QString dataFolder() const;

  // Stores `folder` as the data folder, in native separators and without a
  // trailing separator (a root such as "C:\" or "/" keeps its own). Throws
  // SettingsError when the store cannot be written.
  void setDataFolder(const QString& folder);

  // The session password: the user's value if set, else the shipped one, else
  // empty (then no password is registered and protected tables refuse to open).
  QString sessionPassword() const;

  SettingsStore& userStore() { return *user_; }

  static constexpr const char* kPathValue = "Path";
  static constexpr const char* kPasswordValue = "SessionPassword";
  static constexpr const char* kShippedFileName = "garma.ini";

 private:
  std::unique_ptr<SettingsStore> user_;
  std::unique_ptr<SettingsStore> shipped_;
};

}  // namespace sys
