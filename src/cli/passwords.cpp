/*
 * Gathers table passwords from the parsed arguments, a file's first line and the environment. One
 * function adds an entry per source given, for trying in turn; the other settles on a single
 * string, where an empty result means no password. Both go through the same two helpers, so an
 * unreadable or blank password file throws on either path.
 */
#include "cli/passwords.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace cli {

Option passwordFileOption() {
  return valueOption("--password-file", "FILE", "read the table's password from the first line of FILE");
}

namespace {

std::string passwordInFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the password file " + path);
  std::string line;
  std::getline(in, line);
  // An empty file sets only eofbit and failbit, so it passes here and is refused by the empty-line
  // check below.
  if (in.bad()) throw std::runtime_error("cannot read the password file " + path);
  if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
  if (line.empty()) throw std::runtime_error("the password file " + path + " holds no password on its first line");
  return line;
}

std::string passwordInEnvironment() {
  const char* value = std::getenv(kPasswordVariable);
  // An unset variable gives null, which std::string must not be built from; unset and empty thus
  // look alike to the callers.
  return value ? value : "";
}

}  // namespace

std::vector<std::string> givenPasswords(const Parsed& args) {
  std::vector<std::string> passwords = options(args, "--password");
  if (const std::string file = option(args, "--password-file"); !file.empty())
    passwords.push_back(passwordInFile(file));
  if (std::string fromEnvironment = passwordInEnvironment(); !fromEnvironment.empty())
    passwords.push_back(std::move(fromEnvironment));
  return passwords;
}

std::string newTablePassword(const Parsed& args) {
  std::string given = option(args, "--password");
  const std::string file = option(args, "--password-file");
  if (!given.empty() && !file.empty()) throw UsageError("give the password once: --password or --password-file");
  if (!given.empty()) return given;
  if (!file.empty()) return passwordInFile(file);
  return passwordInEnvironment();
}

}  // namespace cli
