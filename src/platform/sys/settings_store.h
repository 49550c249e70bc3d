// A small key-value store for the program's settings: the data-folder path and
// the session password. One store is the user's (the registry key
// HKEY_CURRENT_USER\Software\ZAVI on Windows, the native settings file of the
// organisation "ZAVI" elsewhere, i.e. ~/.config/ZAVI.conf on Linux); another is
// the file garma.ini beside the executable, which carries the shipped values.
// Tests point a store at a file of their own with iniFile().
//
// Values are texts. A store is used from the user-interface thread only.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace sys {

class SettingsStore {
 public:
  // The user's store: HKCU\Software\ZAVI on Windows; the native store of the
  // organisation "ZAVI" elsewhere.
  static std::unique_ptr<SettingsStore> native();
  // A store kept in an INI file at `path` (created on the first write).
  static std::unique_ptr<SettingsStore> iniFile(const QString& path);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Whether the program's key exists at all. On Windows this is the registry
  // key itself (it may exist without any value); elsewhere, whether the store
  // holds any value.
  bool exists() const;

  // The value `name`, or nothing when it is not set.
  std::optional<QString> value(const QString& name) const;

  // Sets `name` and writes it through to the backing store. Returns false when
  // the store could not be written (read-only file, access denied); the value
  // is then not guaranteed to survive.
  [[nodiscard]] bool setValue(const QString& name, const QString& value);

  // Where the store lives, for messages and tests (file path or registry path).
  QString location() const;

 private:
  SettingsStore(std::unique_ptr<QSettings> settings, QString group);

  std::unique_ptr<QSettings> settings_;
  QString group_;  // sub-key holding the values ("" = top level)
};

}  // namespace sys
