// What the data-folder subcommands of garma-cli share: the folder of the executable
// (where garma.ini and program.db lie), the session password from the settings, and
// the data module opened on a --data folder after the folder check the program makes.
//
// Who: the subcommands; failures throw std::runtime_error with a one-line message.
#pragma once

#include <memory>
#include <string>

#include "cli/commands.h"
#include "platform/db/session.h"
#include "store/data_module.h"

namespace cli {

// The folder of the running executable ("" when it cannot be told).
std::string executableFolder();

// The session password from the settings (the user's, else garma.ini beside the
// executable), or from the INI file named by --settings; "" when none holds one.
std::string sessionPasswordSetting(const Parsed& args);

// A data module on the folder of --data, with the session password registered.
struct OpenData {
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
};
// Throws when --data is missing, is not a folder, or holds no Bank1.db.
std::unique_ptr<OpenData> openDataFolder(const Parsed& args);

// A number option (--project 7): the value, or throws naming the option.
double numberOption(const Parsed& args, const std::string& name);

}  // namespace cli
