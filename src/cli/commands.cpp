/*
 * Holds the table of garma-cli's commands and carries a command line from its words to an exit
 * status. The table is the one source for lookup, parsing and help: runCli finds the entry whose
 * name matches the leading words, parses the rest against that entry's declarations and calls its
 * function. Help requests are answered before any parsing. Faults in the command line end as one
 * line on the error stream and status 2, and exceptions from a command as status 1, so callers get
 * a number and not a std::exception. The text goes to the two streams passed in.
 */
#include "cli/commands.h"

#include <algorithm>
#include <exception>

#include "cli/output.h"
#include "cli/passwords.h"

namespace cli {

// These functions are declared here so that the table can hold their addresses. They must stay
// outside the unnamed namespace: inside it they would be other functions, local to this source,
// and the definitions elsewhere would not link to them. Each returns the exit status that runCli
// passes on.
int tableInfo(const Parsed&, std::ostream&);
int tableDump(const Parsed&, std::ostream&);
int tableCreate(const Parsed&, std::ostream&);
int tableInsert(const Parsed&, std::ostream&);
int mkdataCommand(const Parsed&, std::ostream&);
int rebuildCommand(const Parsed&, std::ostream&);
int calcCommand(const Parsed&, std::ostream&);
int poolCommand(const Parsed&, std::ostream&);
int plantCommand(const Parsed&, std::ostream&);
int deleteCommand(const Parsed&, std::ostream&);
int copyFloorCommand(const Parsed&, std::ostream&);
int backupCommand(const Parsed&, std::ostream&);
int restoreCommand(const Parsed&, std::ostream&);
int checkCommand(const Parsed&, std::ostream&);
#if GARMA_WITH_BOOKLET
// The same condition guards the "booklet" entry of the table; a build without it reports that word
// as an unknown command.
int bookletCommand(const Parsed&, std::ostream&);
#endif

Option dataOption() {
  return valueOption("--data", "DIR", "the data folder (default: the program's, as garma opens it)");
}
Option settingsOption() {
  return valueOption("--settings", "FILE",
                     "settings file read instead of the user's (Path: the data folder; SessionPassword)");
}

namespace {

// Repeatable, so several passwords can be given for one table. "table create" declares a
// single-valued --password of its own instead.
Option passwordOption() {
  return repeatedOption("--password", "P", "password of the table, which other users see in ps (see below)");
}

// Where the table commands' help says how to keep a password out of the command line.
const char* const kPasswordNote =
    "A password may also come from --password-file FILE (its first line) or from the\n"
    "environment variable GARMA_PASSWORD; other users of the machine can read a\n"
    "--password in the list of running programs, the others they cannot.";
Option projectOption() { return requiredOption("--project", "N", "project number"); }
Option jsonOption() { return flagOption("--json", "the result as JSON"); }
Option rotationOption() { return valueOption("--rotation", "DEG", "turn the building by 0, 45, ..., 315 degrees"); }

}  // namespace

// The table is built on the first call and lives until the program ends, so the pointers
// findCommand returns stay valid. Its order is the order of the help list. A name with a space,
// such as "table dump", makes its first word a group; groups have no entry of their own.
const std::vector<Command>& commands() {
  // Each entry gives name, summary, positional words, options, function and closing help text, in
  // that order; an empty closing text is left out of the help. A new option has to be declared
  // here before the command can be given it, since the parser works from these lists.
  static const std::vector<Command> table = {
    {"calc",
     "heat loads of a project",
     {},
     {dataOption(), projectOption(), rotationOption(), jsonOption(),
      valueOption("--csv", "OUT", "also write the room schedule: spaces to OUT, walls to OUT_walls (UTF-8 CSV)"),
      settingsOption()},
     calcCommand,
     "The two schedule files are put in place only when both are written whole; --csv - is\n"
     "refused, since the schedule is two files."},
    {"check",
     "what a reviewer would question in a project's booklet",
     {},
     {dataOption(), projectOption(), rotationOption(),
      valueOption("--section-limit", "S", "radiators over S sections are questioned (default 25)"), jsonOption(),
      settingsOption()},
     checkCommand,
     "exit status here: 0 nothing found, 1 something found, 2 wrong command line, 3 failure"},
#if GARMA_WITH_BOOKLET
    {"booklet",
     "the calculation booklet of a project as PDF",
     {},
     {dataOption(), projectOption(), rotationOption(),
      valueOption("--company", "T", "company name (default: the project's)"),
      valueOption("--engineer", "T", "engineer's name (default: the project's)"),
      valueOption("--date", "T", "date (default: the project's)"),
      valueOption("--logo", "FILE", "logo picture (default: Ziv_Irav.jpg beside the program)"),
      flagOption("--no-summary", "leave out the summary and check pages after the booklet"),
      valueOption("--section-limit", "S", "radiators over S sections are split on the summary pages (default 25)"),
      flagOption("--plant", "end with the plant page (boiler, circulators, expansion tank, main pipes)"),
      requiredOption("--pdf", "OUT", "the PDF to write; - for standard output"), settingsOption()},
     bookletCommand,
     "Prints the page count and the building load; with --pdf - standard output holds the\n"
     "PDF alone. A logo that cannot be read is one warning line on standard error, and the\n"
     "booklet is made without it."},
#endif
    {"pool",
     "pool calculation of a pool record",
     {},
     {dataOption(), requiredOption("--project", "N", "pool record number"), jsonOption(),
      valueOption("--pdf", "OUT", "also write the pool report as PDF; - for standard output"),
      valueOption("--company", "T", "company name on the report (default: the record's)"),
      valueOption("--engineer", "T", "engineer's name on the report (default: the record's)"),
      valueOption("--logo", "FILE", "logo picture (default: Ziv_Irav.jpg beside the program)"), settingsOption()},
     poolCommand,
     "--company, --engineer and --logo go with --pdf. With --pdf - standard output holds the\n"
     "report alone, without the listing (--json is refused then)."},
    {"plant",
     "boiler, circulators, expansion tank and main pipes of a project",
     {},
     {dataOption(), projectOption(),
      valueOption("--pool", "P", "serve pool record P (0: none) instead of the kept choice"), jsonOption(),
      settingsOption()},
     plantCommand,
     "The inputs are those the plant window keeps for the project (its defaults when none are kept);\n"
     "the methods are in doc/plant-methods.md."},
    {"rebuild",
     "rebuild the secondary indexes of every table of the data folder",
     {},
     {dataOption(), settingsOption()},
     rebuildCommand,
     ""},
    {"delete",
     "delete a project, floor, unit, space or wall with everything below it",
     {},
     {dataOption(), requiredOption("--project", "P", "project number"), valueOption("--floor", "F", "floor number"),
      valueOption("--unit", "U", "unit number (with --floor)"),
      valueOption("--space", "CODE", "space code, Codefaza (with --unit)"),
      valueOption("--wall", "NO", "the wall's No (with --space)"), settingsOption()},
     deleteCommand,
     "The level is the deepest option given; all of it goes in one transaction."},
    {"copy-floor",
     "copy a floor with its units, spaces and walls to other floors",
     {},
     {dataOption(), requiredOption("--project", "P", "project number"),
      requiredOption("--from", "F", "the floor to copy"),
      requiredOption("--to", "LIST", "the new floors: 3, a range 2-9 or a list 2,4,7"), settingsOption()},
     copyFloorCommand,
     "A target floor that already holds a unit refuses the whole copy."},
    {"backup",
     "copy the data folder into FOLDER/BackubData",
     {},
     {dataOption(), requiredOption("--to", "FOLDER", "the folder to hold BackubData"), settingsOption()},
     backupCommand,
     ""},
    {"restore",
     "restore the data folder from a folder, keeping a dated safety copy",
     {},
     {dataOption(), requiredOption("--from", "FOLDER", "the folder holding the data to restore"), settingsOption()},
     restoreCommand,
     "Prints where the safety copy of the data folder as it was went."},
    {"mkdata",
     "make a data folder from the table sources",
     {{"DIR", "the folder to make"}},
     {flagOption("--demo", "add the demo project"), flagOption("--replace", "replace the tables already in DIR"),
      valueOption("--sources", "DIR", "folder of schema/, tables/ and demo/"),
      valueOption("--program-db", "PATH", "also make the start-up marker table at PATH"), settingsOption()},
     mkdataCommand,
     ""},
    {"table info",
     "header facts, fields, keys and indexes of a Paradox table",
     {{"FILE", "the table (.DB)"}},
     {passwordOption(), passwordFileOption()},
     tableInfo,
     kPasswordNote},
    {"table dump",
     "rows of a Paradox table as UTF-8 CSV or JSON",
     {{"FILE", "the table (.DB)"}},
     {passwordOption(), passwordFileOption(), valueOption("--format", "csv|json", "output format, csv by default")},
     tableDump,
     kPasswordNote},
    {"table create",
     "make a Paradox table from a JSON schema",
     {{"FILE", "the table to make (.DB)"}},
     {requiredOption("--schema", "SCHEMA.json", "{\"fields\": [{\"name\", \"type\", \"size\"}], \"keys\": n}"),
      valueOption("--rows", "ROWS.json", "rows to add: [{\"NAME\": value}]"),
      valueOption("--password", "P", "protect the table with P, which other users see in ps (see below)"),
      passwordFileOption()},
     tableCreate,
     "The table is protected with --password, else the first line of --password-file,\n"
     "else the environment variable GARMA_PASSWORD when set; other users of the machine\n"
     "can read a --password in the list of running programs, the others they cannot."},
    {"table insert",
     "add rows to a Paradox table, all in one commit",
     {{"FILE", "the table (.DB)"}},
     {requiredOption("--rows", "ROWS.json", "rows to add: [{\"NAME\": value}]"), passwordOption(),
      passwordFileOption()},
     tableInsert,
     kPasswordNote},
  };
  return table;
}

namespace {

const char* const kExitRule = "exit status: 0 done, 1 failure, 2 wrong command line\n";

bool isHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// An empty GROUP lists everything. Otherwise the group and a space must begin the name, so "table"
// takes in "table dump" but would not take in a command that merely starts with the same letters.
void printCommandList(std::ostream& out, const std::string& group) {
  std::size_t width = 0;
  // The width is taken over all commands, also when one group is listed. The longest names, such
  // as "table create", have 12 characters, so "calc" is followed by 12 - 4 + 2 = 10 spaces.
  for (const Command& c : commands()) width = std::max(width, c.name.size());
  for (const Command& c : commands())
    if (group.empty() || c.name.rfind(group + " ", 0) == 0)
      out << "  " << c.name << std::string(width - c.name.size() + 2, ' ') << c.summary << "\n";
}

void printHelp(std::ostream& out) {
  out << "usage: garma-cli COMMAND [ARGUMENTS]\n"
         "       garma-cli COMMAND --help   the arguments of one command (or: garma-cli help COMMAND)\n"
         "       garma-cli --version\n\n"
         "commands:\n";
  printCommandList(out, "");
  out << "\n"
      << kExitRule
      << "\nenvironment:\n"
         "  GARMA_PASSWORD  a table password for the table commands, kept out of the command line\n";
}

// The synopsis and the option lines come from the same declarations that runCli hands to the
// parser, so a change to the table changes both together.
void printCommandHelp(std::ostream& out, const Command& c) {
  out << "usage: garma-cli " << c.name << " " << synopsis(c.positionals, c.options) << "\n\n" << c.summary << "\n\n";
  printOptionHelp(out, c.positionals, c.options);
  if (!c.details.empty()) out << "\n" << c.details << "\n";
  out << "\n" << kExitRule;
}

// The command whose name is the longest run of leading words; null when none is.
const Command* findCommand(const Args& args, std::size_t& used) {
  // USED is written only together with a match, so it keeps the caller's value when null is
  // returned.
  const Command* found = nullptr;
  for (const Command& c : commands()) {
    // A name has one word more than it has spaces: "table dump" counts as two.
    std::size_t words = 1 + static_cast<std::size_t>(std::count(c.name.begin(), c.name.end(), ' '));
    // Names longer than the command line are passed over, which also keeps args[i] below in range.
    // So are names no longer than the match already held, which makes the longest match win
    // whatever the table's order.
    if (words > args.size() || (found && words <= used)) continue;
    std::string joined;
    for (std::size_t i = 0; i < words; ++i) joined += (i ? " " : "") + args[i];
    if (joined == c.name) {
      found = &c;
      used = words;
    }
  }
  return found;
}

// True for "table", because "table info" begins with "table "; false for "calc", which no longer
// name extends.
bool isGroup(const std::string& word) {
  return std::any_of(commands().begin(), commands().end(),
                     [&](const Command& c) { return c.name.rfind(word + " ", 0) == 0; });
}

// COMMAND may be empty, a group or a full command name, and the hint follows it: "table" leads to
// "see garma-cli table --help". The result is the exit status 2, so a caller can return the call
// itself.
int usageError(std::ostream& err, const std::string& command, const std::string& message) {
  const std::string name = command.empty() ? "garma-cli" : "garma-cli " + command;
  err << name << ": " << message << "; see " << name << " --help\n";
  return 2;
}

}  // namespace

// The order of the tests matters: help, "help" and --version come first, then any other leading
// option is refused, and only then is a command looked up. The later steps may therefore take
// args[0] as a command word.
int runCli(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // Nothing was asked for, so the list counts as an error message: it goes to the error stream
    // and the status is 2, unlike --help.
    printHelp(err);
    return 2;
  }
  if (isHelp(args[0])) {
    if (args.size() > 1) return usageError(err, "", "unexpected word '" + args[1] + "'");
    printHelp(out);
    return 0;
  }
  if (args[0] == "help") {
    // "help" and "help COMMAND..." as "--help" and "COMMAND... --help".
    if (args.size() == 1) {
      printHelp(out);
      return 0;
    }
    Args asked(args.begin() + 1, args.end());
    // Without this case "help --help" would become {"--help", "--help"} below and be refused for
    // an unexpected word.
    if (isHelp(asked[0]) && asked.size() == 1) {
      printHelp(out);
      return 0;
    }
    if (asked[0].size() > 1 && asked[0][0] == '-')
      return usageError(err, "", "help: '" + asked[0] + "' is not a command");
    // The call to itself comes to an end because each pass takes one leading "help" away: {"help",
    // "calc"} becomes {"calc", "--help"}, which the command branch answers. An unknown name is
    // reported there too, with status 2.
    asked.push_back("--help");
    return runCli(asked, out, err);
  }
  if (args[0] == "--version") {
    if (args.size() > 1) return usageError(err, "", "unexpected word '" + args[1] + "'");
    out << "garma-cli " << GARMA_VERSION << "\n";
    return 0;
  }
  // Options can only be judged against a command's declaration, and none is known yet, so even a
  // valid one such as --data is refused in this place. A lone "-" is let through and is looked up
  // as a command word.
  if (args[0].size() > 1 && args[0][0] == '-')
    return usageError(err, "", "unknown option " + args[0] + " (a command's options come after the command)");
  std::size_t used = 0;
  const Command* command = findCommand(args, used);
  // Without a match three things are possible: a first word that is neither command nor group, a
  // group with a help word right after it, or a group whose second word is missing or wrong.
  if (!command) {
    if (!isGroup(args[0])) return usageError(err, "", "unknown command '" + args[0] + "'");
    if (args.size() > 1 && isHelp(args[1])) {
      out << "usage: garma-cli " << args[0] << " COMMAND [ARGUMENTS]\n\ncommands:\n";
      printCommandList(out, args[0]);
      return 0;
    }
    if (args.size() == 1) return usageError(err, args[0], "a command is needed after '" + args[0] + "'");
    return usageError(err, args[0], "unknown command '" + args[0] + " " + args[1] + "'");
  }
  // For {"table", "dump", "a.db"} used is 2, so only "a.db" is left for the parser.
  const Args rest(args.begin() + static_cast<std::ptrdiff_t>(used), args.end());
  // The search runs before the parser, so "calc --help" works although the required --project is
  // missing. It does not look at what stands before the word, so "--data --help" gives help as
  // well. After "--" words are positional, and there "--help" is an ordinary word.
  for (const std::string& word : rest) {
    if (word == "--") break;
    if (isHelp(word)) {
      printCommandHelp(out, *command);
      return 0;
    }
  }
  try {
    const Parsed parsed = parseArguments(rest, command->positionals, command->options);
    const int status = command->run(parsed, out);
    // Output that did not arrive is a failure, whatever the command did before.
    if (!out.flush()) {
      // The flush also fails when a write inside the command had already put the stream in a
      // failed state, so losses during the run are caught here. The status 1 then replaces
      // whatever the command returned. The reason may be empty, in which case the colon is left
      // out.
      const std::string reason = writeError(out);
      err << "garma-cli " << command->name << ": cannot write standard output" << (reason.empty() ? "" : ": " + reason)
          << "\n";
      return 1;
    }
    return status;
  } catch (const UsageError& e) {
    // Handlers are tried in order, so this one has to stay ahead of the one for std::exception. It
    // serves the parser and the command alike: a UsageError thrown while the command runs also
    // gives 2 and the hint to its help.
    return usageError(err, command->name, e.what());
  } catch (const std::exception& e) {
    // Other failures get no hint, since the command line was not at fault. What the command had
    // already written to OUT stays there.
    err << "garma-cli " << command->name << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace cli
