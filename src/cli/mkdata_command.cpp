// garma-cli mkdata DIR [--demo] [--replace] [--sources DIR] [--program-db PATH]
//                      [--settings FILE]
//
// Makes a data folder in DIR from the table sources (schema/, tables/ and, with --demo,
// demo/ of the sources folder, by default the installed program's share/garma/sources or
// the project's data/ folder): every table with
// its fields, keys and indexes, the theme tables protected with the session password of
// the settings. With --program-db the start-up marker table is made at PATH too (the
// build puts it beside the executables). Prints one line per table made. With --replace
// the tables are replaced in one commit after a dated safety copy of the old ones.
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "store/data_folder.h"

namespace cli {

namespace {

// The table sources shipped with an installed program (share/garma/sources), else
// those of the source tree the program was built from; "" when they are not there.
std::string defaultSources() {
  const std::optional<sys::ProgramFolders> folders = programFolders();
  if (folders && folders->shippedFolder != folders->executableFolder) {
    const std::filesystem::path shipped = folders->shippedFolder.toStdString() + "sources";
    return std::filesystem::is_directory(shipped / "schema") ? shipped.string() : std::string();
  }
#ifdef GARMA_DATA_SOURCES
  if (std::filesystem::is_directory(std::filesystem::path(GARMA_DATA_SOURCES) / "schema")) return GARMA_DATA_SOURCES;
#endif
  return {};
}

}  // namespace

int mkdataCommand(const Parsed& args, std::ostream& out) {
  store::DataFolderOptions options;
  options.target = args.words.at(0);
  options.demo = flag(args, "--demo");
  options.replace = flag(args, "--replace");
  options.sources = option(args, "--sources");
  if (options.sources.empty()) options.sources = defaultSources();
  if (options.sources.empty()) throw std::runtime_error("--sources DIR is needed: the folder of schema/ and tables/");
  options.programDb = option(args, "--program-db");
  options.password = sessionPasswordSetting(args);
  if (options.password.empty())
    throw std::runtime_error("no session password in the settings (garma.ini beside garma-cli, or --settings FILE)");
  std::string safetyFolder;
  for (const store::MadeTable& t : store::makeDataFolder(options, &safetyFolder))
    out << t.path << "  " << t.rows << (t.rows == 1 ? " row\n" : " rows\n");
  if (!safetyFolder.empty()) out << "the tables replaced are kept in " << safetyFolder << "\n";
  return 0;
}

}  // namespace cli
