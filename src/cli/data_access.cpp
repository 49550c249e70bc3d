#include "cli/data_access.h"

#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

#include "common/number_parse.h"
#include "platform/sys/settings.h"

namespace cli {

namespace fs = std::filesystem;

namespace {
QString& executableFolder() {
  static QString folder;
  return folder;
}
}  // namespace

void setExecutableFolder(const QString& folder) { executableFolder() = folder; }

std::optional<sys::ProgramFolders> programFolders() {
  const QString& folder = executableFolder();
  if (folder.isEmpty()) return std::nullopt;
  return sys::ProgramFolders::locate(folder, sys::userDataFolder(), QFileInfo(folder).isWritable());
}

std::string sessionPasswordSetting(const Parsed& args) {
  if (std::string file = option(args, "--settings"); !file.empty()) {
    if (!fs::exists(file)) throw std::runtime_error(file + ": no such settings file");
    // That file alone, as the user's settings would be read.
    sys::Settings settings(sys::SettingsStore::iniFile(QString::fromStdString(file)), nullptr);
    return settings.sessionPassword().toStdString();
  }
  const auto folders = programFolders();
  if (!folders) return {};
  return sys::Settings::forProgram(folders->shippedFolder).sessionPassword().toStdString();
}

namespace {

// The data folder garma-cli works on when no --data is given.
std::string defaultDataFolder() {
  const auto folders = programFolders();
  if (!folders) throw UsageError("--data DIR is needed: the data folder");
  const sys::Settings settings = sys::Settings::forProgram(folders->shippedFolder);
  if (settings.dataFolderKeyExists() && !settings.dataFolder().isEmpty()) return settings.dataFolder().toStdString();
  if (const QString problem = sys::provideDataHome(*folders); !problem.isEmpty())
    throw std::runtime_error("no data folder: " + problem.toStdString() + " (give --data DIR)");
  return folders->defaultDataFolder().toStdString();
}

}  // namespace

std::unique_ptr<OpenData> openDataFolder(const Parsed& args) {
  std::string folder = option(args, "--data");
  if (folder.empty()) folder = defaultDataFolder();
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    throw std::runtime_error(folder + " is a file, not a folder (--data names the data folder)");
  if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder + ": no such folder");
  // The same check the program makes before it uses a folder: the project table is there.
  bool hasProjects = false;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "bank1.db") hasProjects = true;
  }
  if (!hasProjects) throw std::runtime_error(folder + " is not a data folder (no Bank1.db)");
  auto data = std::make_unique<OpenData>();
  data->DM1 = std::make_unique<store::TDM1>(data->session);
  data->DM1->setDataFolder(folder);
  data->DM1->registerSessionPassword(sessionPasswordSetting(args));
  return data;
}

double numberOption(const Parsed& args, const std::string& name) {
  const std::string text = option(args, name);
  if (text.empty()) throw UsageError(name + " N is needed");
  try {
    return common::toFloat(text);
  } catch (const common::ConversionError&) {
    throw UsageError(name + ": '" + text + "' is not a number");
  }
}

}  // namespace cli
