#include "cli/data_access.h"

#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

#include "common/number_parse.h"
#include "common/persian_text.h"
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

namespace {

// The settings garma-cli reads: the file of --settings alone, as the user's settings
// would be read; else the user's with the shipped garma.ini. None when main did not
// tell the program's folder (a test calling the commands directly).
std::optional<sys::Settings> settingsOf(const Parsed& args) {
  if (std::string file = option(args, "--settings"); !file.empty()) {
    if (!fs::exists(file)) throw std::runtime_error(file + ": no such settings file");
    return sys::Settings(sys::SettingsStore::iniFile(QString::fromStdString(file)), nullptr);
  }
  const auto folders = programFolders();
  if (!folders) return std::nullopt;
  return sys::Settings::forProgram(folders->shippedFolder);
}

}  // namespace

std::string sessionPasswordSetting(const Parsed& args) {
  const auto settings = settingsOf(args);
  return settings ? settings->sessionPassword().toStdString() : std::string();
}

namespace {

// The data folder garma-cli works on when no --data is given: the settings' Path, else
// the program's own.
std::string defaultDataFolder(const Parsed& args) {
  const auto settings = settingsOf(args);
  if (settings && settings->dataFolderKeyExists() && !settings->dataFolder().isEmpty())
    return settings->dataFolder().toStdString();
  const auto folders = programFolders();
  if (!folders) throw UsageError("--data DIR is needed: the data folder");
  if (const QString problem = sys::provideDataHome(*folders); !problem.isEmpty())
    throw std::runtime_error("no data folder: " + problem.toStdString() + " (give --data DIR)");
  return folders->defaultDataFolder().toStdString();
}

}  // namespace

std::string dataFolderPath(const Parsed& args, bool needProjects) {
  std::string folder = option(args, "--data");
  if (folder.empty()) folder = defaultDataFolder(args);
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    throw std::runtime_error(folder + " is a file, not a folder (--data names the data folder)");
  if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder + ": no such folder");
  if (!needProjects) return folder;
  // The same check the program makes before it uses a folder: the project table is there.
  bool hasProjects = false;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "bank1.db") hasProjects = true;
  }
  if (!hasProjects) throw std::runtime_error(folder + " is not a data folder (no Bank1.db)");
  return folder;
}

std::unique_ptr<OpenData> openDataFolder(const Parsed& args) {
  const std::string folder = dataFolderPath(args);
  auto data = std::make_unique<OpenData>();
  data->DM1 = std::make_unique<store::TDM1>(data->session);
  data->DM1->setDataFolder(folder);
  data->DM1->registerSessionPassword(sessionPasswordSetting(args));
  return data;
}

double wholeNumberOption(const Parsed& args, const std::string& name) {
  const std::string text = option(args, name);
  if (text.empty()) throw UsageError(name + " N is needed");
  const std::string digits = common::persian::asciiDigits(text);
  // toInteger allows blanks after the digits, as a number box does; a command line does not.
  if (digits.find_first_of(" \t") == std::string::npos) {
    try {
      return common::toInteger(digits);
    } catch (const common::ConversionError&) {
    }
  }
  throw UsageError(name + ": '" + text + "' is not a whole number");
}

int sectionLimitOption(const Parsed& args, int defaultLimit) {
  if (!args.values.count("--section-limit")) return defaultLimit;
  const double limit = wholeNumberOption(args, "--section-limit");
  if (limit < 1 || limit > 10000)
    throw UsageError("--section-limit must be a whole number of sections from 1 to 10000");
  return static_cast<int>(limit);
}

}  // namespace cli
