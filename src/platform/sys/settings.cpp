/*
 * Combines two key-value stores into the program's configuration. The data folder is read from and
 * written to the user's store alone, with separators converted on the way in and out. The session
 * password is looked up in the user's store first and then in the shipped one.
 */
#include "platform/sys/settings.h"

#include <QDir>

namespace sys {

Settings::Settings(std::unique_ptr<SettingsStore> user, std::unique_ptr<SettingsStore> shipped)
    : user_(std::move(user)), shipped_(std::move(shipped)) {}

Settings Settings::forProgram(const QString& executableFolder) {
  return Settings(SettingsStore::native(),
                  SettingsStore::iniFile(QDir(executableFolder).filePath(QLatin1String(kShippedFileName))));
}

bool Settings::dataFolderKeyExists() const { return user_->exists(); }

QString Settings::dataFolder() const {
  const auto stored = user_->value(QLatin1String(kPathValue));
  if (!stored) return QString();
  return QDir::fromNativeSeparators(stored->trimmed());
}

namespace {

// Drops trailing separators but keeps those that make a root ("/", "C:/", "//").
QString withoutTrailingSeparator(QString path) {
  // One separator goes per pass: "/data/garma//" takes two passes to become "/data/garma", while
  // "C:/" stops at once because "C:" would no longer name the root.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
    const QString shorter = path.left(path.size() - 1);
    const bool isDriveRoot = shorter.size() == 2 && shorter.at(1) == QLatin1Char(':');
    if (isDriveRoot || shorter.isEmpty()) break;
    path = shorter;
  }
  return path;
}

}  // namespace

void Settings::setDataFolder(const QString& folder) {
  // Separators are converted first because the trimming looks only for '/'.
  const QString clean = withoutTrailingSeparator(QDir::fromNativeSeparators(folder.trimmed()));
  if (!user_->setValue(QLatin1String(kPathValue), QDir::toNativeSeparators(clean))) {
    throw SettingsError("Cannot write the data folder setting to " + user_->location().toStdString());
  }
}

QString Settings::sessionPassword() const {
  const QString name = QLatin1String(kPasswordValue);
  // A blank user value counts as not set, so it cannot hide the shipped password.
  if (auto own = user_->value(name); own && !own->trimmed().isEmpty()) return own->trimmed();
  if (shipped_) {
    if (auto shipped = shipped_->value(name)) return shipped->trimmed();
  }
  return QString();
}

}  // namespace sys
