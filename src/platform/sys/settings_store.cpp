#include "platform/sys/settings_store.h"

#include <QSettings>

namespace sys {

namespace {
constexpr const char* kOrganisation = "ZAVI";
}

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
#else
  auto settings =
      std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation));
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(settings), QString()));
#endif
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
