// The command-line rules of garma-cli, judged by printed output and exit status:
// help and version, the strict parse (unknown options, extra words, repeats, values),
// and the exit-status rule 0 done, 1 failure, 2 wrong command line.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// Both streams are strings handed to runCli, so no process is started and the two outputs can be
// judged apart.
Outcome run(const Args& args) {
  std::ostringstream out, err;
  int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  Outcome all = run({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "");
  // The two spaces before and the one after the name match a line of the command list, so a name
  // that merely occurs inside other text does not pass.
  for (const Command& c : commands()) EXPECT_TRUE(contains(all.out, "  " + c.name + " ")) << c.name;
  EXPECT_TRUE(contains(all.out, "exit status: 0 done, 1 failure, 2 wrong command line")) << all.out;
  EXPECT_EQ(run({"-h"}).out, all.out);

  Outcome calc = run({"calc", "--help"});
  EXPECT_EQ(calc.status, 0);
  EXPECT_EQ(calc.err, "");
  EXPECT_TRUE(contains(calc.out, "usage: garma-cli calc [--data DIR] --project N [--rotation DEG] [--json]"))
      << calc.out;
  EXPECT_TRUE(contains(calc.out, "  --project N      project number (required)\n")) << calc.out;
  // runCli looks for a help word before it parses, so the valid --project 1 in front changes
  // nothing.
  EXPECT_EQ(run({"calc", "--project", "1", "-h"}).out, calc.out) << "help wins wherever it stands";

  Outcome dump = run({"table", "dump", "--help"});
  EXPECT_EQ(dump.status, 0);
  EXPECT_TRUE(contains(dump.out,
                       "usage: garma-cli table dump FILE [--password P]... [--password-file FILE] [--format csv|json]"))
      << dump.out;
  // "table" alone is no command, only the first word of several; its help lists those and still
  // exits 0.
  Outcome group = run({"table", "--help"});
  EXPECT_EQ(group.status, 0);
  EXPECT_TRUE(contains(group.out, "  table info ")) << group.out;
  EXPECT_FALSE(contains(group.out, "  calc ")) << "only the group's members";

  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("garma-cli ") + GARMA_VERSION + "\n");
}

// runCli turns "help X" into "X --help" and calls itself. For {"help", "help"} the first pass
// gives {"help", "--help"}, and the second finds a lone help word after "help" and prints the
// general list.
TEST(CommandLine, HelpAsACommandPrintsWhatHelpAsAnOptionPrints) {
  const std::pair<Args, Args> same[] = {
      {{"help"}, {"--help"}},
      {{"help", "help"}, {"--help"}},
      {{"help", "calc"}, {"calc", "--help"}},
      {{"help", "table"}, {"table", "--help"}},
      {{"help", "table", "dump"}, {"table", "dump", "--help"}},
  };
  for (const auto& [asked, option] : same) {
    Outcome a = run(asked);
    EXPECT_EQ(a.status, 0) << asked.back();
    EXPECT_EQ(a.err, "");
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, run(option).out) << asked.back();
  }
  EXPECT_TRUE(contains(run({"help"}).out, "garma-cli help COMMAND")) << "the list says how to ask";
  Outcome unknown = run({"help", "frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "garma-cli: unknown command 'frobnicate'; see garma-cli --help\n");
  // A word with a leading dash after "help" is refused before any command is looked up.
  EXPECT_EQ(run({"help", "--json"}).status, 2);
}

TEST(CommandLine, WrongCommandLinesExitTwoWithOneLineNamingTheFault) {
  struct Case {
    Args args;
    const char* message;
  };
  // Each message is searched for as a part of the error text, so an entry may leave out the
  // "garma-cli ..." prefix or the closing hint; those ending in a newline fix the end of the line
  // too. In the --data --json case the second word is a declared option, so it is not taken as the
  // folder. The last case shows that an option known to other commands is still unknown to one
  // that does not declare it.
  const Case cases[] = {
      {{"frobnicate"}, "garma-cli: unknown command 'frobnicate'; see garma-cli --help\n"},
      {{"--data", "x", "calc"}, "garma-cli: unknown option --data (a command's options come after the command)"},
      {{"--version", "x"}, "garma-cli: unexpected word 'x'"},
      {{"table"}, "garma-cli table: a command is needed after 'table'; see garma-cli table --help\n"},
      {{"table", "bogus", "x.db"}, "garma-cli table: unknown command 'table bogus'"},
      {{"table", "dump"}, "garma-cli table dump: FILE is missing; see garma-cli table dump --help\n"},
      {{"table", "dump", "a.db", "b.db"}, "garma-cli table dump: unexpected word 'b.db'"},
      {{"table", "dump", "a.db", "--format"}, "--format needs a value (csv|json)"},
      {{"table", "dump", "a.db", "--format", "xml"}, "unknown format 'xml' (csv or json)"},
      {{"table", "dump", "a.db", "--format=csv", "--format=json"}, "--format is given more than once"},
      {{"table", "create", "a.db"}, "garma-cli table create: --schema SCHEMA.json is needed"},
      {{"calc", "--project", "1", "--json=yes"}, "--json takes no value"},
      {{"calc", "--project", "1", "--data", "--json"}, "--data needs a value (DIR)"},
      {{"calc", "--project="}, "--project needs a value (N)"},
      {{"calc", "--project", "1", "--rotaton", "45"}, "unknown option --rotaton (did you mean --rotation?)"},
      {{"calc", "--project", "1", "--colour"}, "unknown option --colour; see"},
      {{"calc", "--project", "1", "-x"}, "unknown option -x"},
      {{"rebuild", "--project", "1"}, "unknown option --project"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    // Exactly one newline means one line of error, without the option list after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // An empty command line stands outside the table because it prints the whole command list, not
  // one line.
  Outcome nothing = run({});
  EXPECT_EQ(nothing.status, 2);
  EXPECT_TRUE(contains(nothing.err, "usage: garma-cli COMMAND")) << "the list of commands on stderr";
}

// One option of each sort: required, single, repeatable and flag. The order matters, since the
// synopsis and the help below are expected in it.
const std::vector<Option> kDeclared = {requiredOption("--project", "N", "project"),
                                       valueOption("--data", "DIR", "folder"),
                                       repeatedOption("--password", "P", "password"), flagOption("--json", "as JSON")};

TEST(Arguments, ValuesFlagsAndRepeats) {
  // Both ways of giving a value are mixed here. "--password=b=c" is cut at the first equals sign
  // only, so the value is "b=c", and the two passwords keep the order they were given in.
  const Parsed p = parseArguments(
      {"FILE.db", "--project=7", "--password", "a", "--json", "--password=b=c", "--data", "-weird-folder"},
      {{"FILE", ""}}, kDeclared);
  EXPECT_EQ(p.words, std::vector<std::string>{"FILE.db"});
  EXPECT_EQ(option(p, "--project"), "7");
  EXPECT_EQ(option(p, "--data"), "-weird-folder") << "a value may begin with a dash unless it is an option";
  EXPECT_EQ(options(p, "--password"), (std::vector<std::string>{"a", "b=c"}));
  EXPECT_TRUE(flag(p, "--json"));

  // The "--json" after "--" fills FILE and leaves the flag unset. Options that were not given read
  // as an empty string or an empty list, not as an error.
  const Parsed q = parseArguments({"--project", "1", "--", "--json"}, {{"FILE", ""}}, kDeclared);
  EXPECT_EQ(q.words, std::vector<std::string>{"--json"}) << "after -- every word is positional";
  EXPECT_FALSE(flag(q, "--json"));
  EXPECT_EQ(option(q, "--data"), "");
  EXPECT_TRUE(options(q, "--password").empty());
}

// The longest left column sets the width: "--password P" has 12 characters and two spaces follow,
// so FILE is padded with 10 spaces to reach the same column. A required option stands bare in the
// synopsis, the others in brackets, and a repeatable one has dots after its bracket.
TEST(Arguments, SynopsisAndHelpFollowTheDeclaration) {
  EXPECT_EQ(synopsis({{"FILE", ""}}, kDeclared), "FILE --project N [--data DIR] [--password P]... [--json]");
  std::ostringstream help;
  printOptionHelp(help, {{"FILE", "the table"}}, kDeclared);
  EXPECT_EQ(help.str(),
            "  FILE          the table\n"
            "  --project N   project (required)\n"
            "  --data DIR    folder\n"
            "  --password P  password (may be repeated)\n"
            "  --json        as JSON\n");
}

}  // namespace
}  // namespace cli
