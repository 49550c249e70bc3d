// garma-cli mkdata DIR [--demo] [--replace] [--sources DIR] [--program-db PATH]
//                      [--settings FILE]
//
// Makes a data folder in DIR from the table sources (schema/, tables/ and, with --demo,
// demo/ of the sources folder, by default the project's data/ folder): every table with
// its fields, keys and indexes, the theme tables protected with the session password of
// the settings. With --program-db the start-up marker table is made at PATH too (the
// build puts it beside the executables). Prints one line per table made.
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "store/data_folder.h"

namespace cli {

int mkdataCommand(const Parsed& args, std::ostream& out) {
  store::DataFolderOptions options;
  options.target = args.words.at(0);
  options.demo = flag(args, "--demo");
  options.replace = flag(args, "--replace");
  options.sources = option(args, "--sources");
#ifdef GARMA_DATA_SOURCES
  if (options.sources.empty()) options.sources = GARMA_DATA_SOURCES;
#endif
  if (options.sources.empty()) throw std::runtime_error("--sources DIR is needed: the folder of schema/ and tables/");
  options.programDb = option(args, "--program-db");
  options.password = sessionPasswordSetting(args);
  if (options.password.empty())
    throw std::runtime_error("no session password in the settings (garma.ini beside garma-cli, or --settings FILE)");
  for (const store::MadeTable& t : store::makeDataFolder(options))
    out << t.path << "  " << t.rows << (t.rows == 1 ? " row\n" : " rows\n");
  return 0;
}

}  // namespace cli
