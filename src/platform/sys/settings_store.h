// A small key-value store for the program's settings: the data-folder path and
// the session password. One store is the user's: the registry key
// HKEY_CURRENT_USER\Software\ZAVI on Windows (the key the program has always used),
// the native store of the organisation "ZAVI" on macOS, and on Linux and the other
// Unix systems the file garma/garma.conf in the user's configuration folder
// ($XDG_CONFIG_HOME, ~/.config by default), where a user looks for it by the
// program's name. Another store is the file garma.ini beside the executable, which
// carries the shipped values. Tests point a store at a file of their own with iniFile().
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
  // The user's store: HKCU\Software\ZAVI on Windows, the native store of the
  // organisation "ZAVI" on macOS, userSettingsFile() of the user's configuration
  // folder elsewhere.
  static std::unique_ptr<SettingsStore> native();
  // A store kept in an INI file at `path` (created on the first write).
  static std::unique_ptr<SettingsStore> iniFile(const QString& path);

  // The user's settings file in CONFIG_HOME (the user's configuration folder):
  // CONFIG_HOME/garma/garma.conf. Settings an earlier version kept in
  // CONFIG_HOME/ZAVI.conf are moved there first, once: the new file is made whole
  // before the old one goes, so a move that fails part way loses nothing. When the
  // move cannot be made, the old file's path is returned and the settings stay there.
  static QString userSettingsFile(const QString& configHome);

  // Moves the file FROM to TO (which must not exist): a rename, else (another file
  // system) a copy made whole at TO before FROM is removed. ALLOW_RENAME false takes
  // the copy at once, for tests. False, with FROM as it was and no TO, on failure.
  static bool moveSettingsFile(const QString& from, const QString& to, bool allowRename = true);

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
