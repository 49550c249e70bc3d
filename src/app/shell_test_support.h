// For the shell's tests: a program that lives in a temporary folder, with its
// own settings files, its start-up marker table and data folders made by the
// store's data-folder maker, and a recording of the program's end.
//
//   ShellPlace place;                       // bin/ with program.db and DataBase/
//   app::Program& program = place.program();
//   ... create the windows under test ...
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <filesystem>
#include <memory>

#include "app/program.h"
#include "platform/sys/files.h"
#include "platform/sys/settings.h"
#include "platform/sys/settings_store.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_folder.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace app::test {

// The folder made once per test binary with the store's maker (demo project
// included); copied for each test, which is much faster than making it anew.
inline const QString& templateDataFolder() {
  static store::testing::TempFolder folder("shell-template");
  static const QString path = [] {
    store::DataFolderOptions options;
    options.sources = store::testing::dataSources();
    options.target = (folder.path() / "DataBase").string();
    options.demo = true;
    options.password = store::testing::kTestPassword;
    options.programDb = (folder.path() / "program.db").string();
    store::makeDataFolder(options);
    return QString::fromStdString(folder.str());
  }();
  return path;
}

// Copies the template's data folder into `target` (created).
inline void copyDataFolder(const QString& target) {
  sys::makeFolder(target);
  sys::copyFolderFiles(templateDataFolder() + QStringLiteral("/DataBase"), target);
}

// Copies the template's fresh marker table (PRG not yet "P") to `path`.
inline void copyMarker(const QString& path) {
  sys::copyFile(templateDataFolder() + QStringLiteral("/program.db"), path);
}

class ShellPlace {
 public:
  // `withMarker`: program.db beside the executable; `withDefaultData`: the
  // shipped DataBase folder beside it.
  explicit ShellPlace(bool withMarker = true, bool withDefaultData = true) : root_("shell") {
    ui::test::application();
    bin_ = QString::fromStdString(root_.str()) + QStringLiteral("/bin/");
    sys::makeFolder(bin_);
    if (withMarker) copyMarker(bin_ + QStringLiteral("program.db"));
    if (withDefaultData) copyDataFolder(bin_ + QStringLiteral("DataBase"));
    QFile shipped(bin_ + QStringLiteral("garma.ini"));
    shipped.open(QIODevice::WriteOnly);
    shipped.write("[General]\nSessionPassword=");
    shipped.write(store::testing::kTestPassword.c_str());
    shipped.write("\n");
  }

  // A folder under the temporary root (not created).
  QString path(const QString& name) const { return QString::fromStdString(root_.str()) + QLatin1Char('/') + name; }
  QString executableFolder() const { return bin_; }
  QString userSettingsFile() const { return path(QStringLiteral("user.ini")); }

  // The user's settings as a new reader sees them.
  std::unique_ptr<sys::SettingsStore> userStore() const { return sys::SettingsStore::iniFile(userSettingsFile()); }
  QString storedDataFolder() const {
    return QDir::fromNativeSeparators(userStore()->value(QStringLiteral("Path")).value_or(QString()));
  }
  void storeDataFolder(const QString& folder) {
    (void)userStore()->setValue(QStringLiteral("Path"), QDir::toNativeSeparators(folder));
  }

  // The program, made on first use, with its data module (windows are the
  // test's business). Its end is counted instead of quitting.
  Program& program() {
    if (!program_) {
      auto settings = std::make_unique<sys::Settings>(sys::SettingsStore::iniFile(userSettingsFile()),
                                                      sys::SettingsStore::iniFile(bin_ + QStringLiteral("garma.ini")));
      program_ = std::make_unique<Program>(sys::ProgramFolders::at(bin_), std::move(settings));
      program_->endProgram = [this] { ++ends_; };
    }
    return *program_;
  }
  int ends() const { return ends_; }

 private:
  store::testing::TempFolder root_;
  QString bin_;
  std::unique_ptr<Program> program_;
  int ends_ = 0;
};

}  // namespace app::test
