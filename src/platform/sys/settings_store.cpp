#include "platform/sys/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

namespace sys {

namespace {
[[maybe_unused]] constexpr const char* kOrganisation = "ZAVI";  // Windows and macOS
// The user's settings file on Linux, in the configuration folder, and the one kept
// there before (QSettings' file of the organisation "ZAVI").
constexpr const char* kSettingsFile = "garma/garma.conf";
constexpr const char* kEarlierSettingsFile = "ZAVI.conf";
}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings, QString group)
    : settings_(std::move(settings)), group_(std::move(group)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::native() {
#ifdef _WIN32
  // Open the parent key so that the values land directly in Software\ZAVI
  // (QSettings' organisation-only form would add a sub-key of its own) and so
  // that the existence of the ZAVI key itself can be asked.
  auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(settings), QString::fromLatin1(kOrganisation)));
#elif defined(__APPLE__)
  auto settings =
      std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation));
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(settings), QString()));
#else
  return iniFile(userSettingsFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
#endif
}

QString SettingsStore::userSettingsFile(const QString& configHome) {
  const QDir home(configHome);
  QString file = home.filePath(QLatin1String(kSettingsFile));
  QString earlier = home.filePath(QLatin1String(kEarlierSettingsFile));
  // Once the new file is there the old one is never read again, whatever is left of it.
  if (QFileInfo::exists(file) || !QFileInfo(earlier).isFile()) return file;
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) return earlier;
  if (moveSettingsFile(earlier, file)) return file;
  // Another program may have moved it meanwhile.
  return QFileInfo::exists(file) ? file : earlier;
}

bool SettingsStore::moveSettingsFile(const QString& from, const QString& to, bool allowRename) {
  if (QFileInfo::exists(to)) return false;
  if (allowRename && QFile::exists(from) &&
      std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
    return true;
  // Another file system: the copy is written beside TO and renamed into place only when
  // whole, so TO is either all of FROM or not there; FROM goes after.
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = source.readAll();
  if (source.error() != QFileDevice::NoError) return false;
  source.close();
  QSaveFile copy(to);
  if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.commit()) return false;
  // A file left behind by a failed removal is never read again: TO exists now.
  QFile::remove(from);
  return true;
}

std::unique_ptr<SettingsStore> SettingsStore::iniFile(const QString& path) {
  auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(settings), QString()));
}

bool SettingsStore::exists() const {
  settings_->sync();  // see writes made by another store object on the same place
  if (!group_.isEmpty()) {
    return settings_->childGroups().contains(group_, Qt::CaseInsensitive);
  }
  return !settings_->allKeys().isEmpty();
}

std::optional<QString> SettingsStore::value(const QString& name) const {
  const QString key = group_.isEmpty() ? name : group_ + QLatin1Char('/') + name;
  settings_->sync();
  if (!settings_->contains(key)) return std::nullopt;
  return settings_->value(key).toString();
}

bool SettingsStore::setValue(const QString& name, const QString& value) {
  const QString key = group_.isEmpty() ? name : group_ + QLatin1Char('/') + name;
  settings_->setValue(key, value);
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

QString SettingsStore::location() const {
  if (group_.isEmpty()) return settings_->fileName();
  return settings_->fileName() + QLatin1Char('\\') + group_;
}

}  // namespace sys
