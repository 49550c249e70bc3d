// The strict argument parser of garma-cli. A subcommand declares the words it takes
// (positionals, each required) and its options; the parser refuses everything else:
// an unknown option, a word too many, an option given twice (unless declared
// repeatable), a value missing, a value given to a flag, a required option left out.
// Both "--data DIR" and "--data=DIR" are accepted; "--" ends the options.
//
// Who: commands.cpp parses each call with the declaration of its command; the
// subcommands read the result through option(), flag() and Parsed::words.
#pragma once

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// The words after the program's name, as main receives them.
using Args = std::vector<std::string>;

// A wrong command line: the message names what to correct; the exit status is 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Option {
  std::string name;   // "--data"
  std::string value;  // what the value is, "DIR"; empty for a flag
  std::string help;   // one line
  bool required = false;
  bool repeatable = false;  // may be given more than once (all values are kept)
};

// Declaration helpers, so a command's options read as a list.
Option valueOption(std::string name, std::string value, std::string help);
Option requiredOption(std::string name, std::string value, std::string help);
Option repeatedOption(std::string name, std::string value, std::string help);
Option flagOption(std::string name, std::string help);

struct Positional {
  std::string name;  // "FILE"
  std::string help;
};

// The outcome of a parse: the positional words in order and every option given.
struct Parsed {
  std::vector<std::string> words;
  std::map<std::string, std::vector<std::string>> values;  // flags hold one ""
};

// The value of a value option; "" when it was not given (the last of a repeatable one).
std::string option(const Parsed& args, const std::string& name);
// Every value of a repeatable option, in order.
std::vector<std::string> options(const Parsed& args, const std::string& name);
bool flag(const Parsed& args, const std::string& name);

// Parses WORDS against the declaration; throws UsageError. "--help" and "-h" are not
// handled here (the caller looks for them first).
Parsed parseArguments(const Args& words, const std::vector<Positional>& positionals,
                      const std::vector<Option>& options);

// "--data DIR --project N [--rotation DEG] [--json]": the synopsis after the name.
std::string synopsis(const std::vector<Positional>& positionals, const std::vector<Option>& options);
// The lines that describe each positional and option, aligned.
void printOptionHelp(std::ostream& out, const std::vector<Positional>& positionals, const std::vector<Option>& options);

}  // namespace cli
