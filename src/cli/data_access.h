// What the data-folder subcommands of garma-cli share: the program's places (as the
// program finds them: beside the executable, or installed with a data folder of the
// user's), the session password from the settings, and the data module opened on the
// data folder after the folder check the program makes.
//
// Who: the subcommands; failures throw std::runtime_error with a one-line message.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "platform/db/session.h"
#include "platform/sys/folders.h"
#include "store/data_module.h"

namespace cli {

// The folder of the running garma-cli, told once by main.
void setExecutableFolder(const QString& folder);
// The places of the running garma-cli; none when main did not tell its folder (a test
// calling the commands directly).
std::optional<sys::ProgramFolders> programFolders();

// The session password from the settings (the user's, else the shipped garma.ini), or
// from the INI file named by --settings; "" when none holds one.
std::string sessionPasswordSetting(const Parsed& args);

// The data folder of --data; without it, the folder the Path of the settings names
// (the user's, or the file of --settings), else the program's own data folder (copied
// from the template on the first use, as the program does). Throws when the folder is
// missing, is not a folder, or (NEED_PROJECTS) holds no Bank1.db.
std::string dataFolderPath(const Parsed& args, bool needProjects = true);

// A data module on the data folder (dataFolderPath), with the session password registered.
struct OpenData {
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
};
std::unique_ptr<OpenData> openDataFolder(const Parsed& args);

// A whole-number option (--project 7, --floor -1; Persian digits too): the value as the
// tables' float keys hold it, or throws UsageError naming the option. "1e0" or "1.0" is
// refused: every key is a whole number, and a typed fraction is a mistake to point out.
double wholeNumberOption(const Parsed& args, const std::string& name);

// --section-limit S of the booklet and the checks: a whole number from 1 to 10000, DEFAULT
// when the option is not given; UsageError otherwise.
int sectionLimitOption(const Parsed& args, int defaultLimit);

}  // namespace cli
