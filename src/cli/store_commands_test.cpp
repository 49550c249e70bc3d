// The data-folder subcommands of garma-cli, run as a user runs them: mkdata, rebuild,
// calc and pool, with their outputs and their one-line failures; the reading commands
// beside another writer and on a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "cli/commands.h"
#include "common/json_reader.h"
#include "platform/pdx/table.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// What one command leaves behind. The two streams are kept apart, so a test can require a figure
// on standard output and an error text on stderr without mixing them up.
struct Outcome {
  int status;
  std::string out, err;
};

// Calls runCli inside the test process with string streams for its output. A table that a test
// holds open is therefore held by the same process that runs the command.
Outcome run(const Args& args) {
  std::ostringstream out, err;
  int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// A temporary folder with a settings file and, made by mkdata, the demo data folder.
class StoreCommands : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The process id in the folder name keeps
  // parallel runs apart, and remove_all clears what an earlier process with the same id may have
  // left. All tests share the demo folder made here, so the tests that insert rows do it in
  // folders of their own.
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("garma-cli-store-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before mkdata reads the password from it. The other small files of the tests are
    // written in the same way.
    std::ofstream(*root_ / "test.ini") << "[General]\nSessionPassword=97531\n";
    Outcome made = run({"mkdata", data(), "--demo", "--settings", settings(), "--program-db",
                        (*root_ / "bin" / "program.db").string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // Removes the whole tree, with the extra folders the tests made beside the demo data, so the
  // tests need no clean-up of their own. The path must be deleted last because remove_all still
  // reads it.
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  static std::string data() { return (*root_ / "DataBase").string(); }
  static std::string settings() { return (*root_ / "test.ini").string(); }

  // Null until SetUpTestSuite fills it. data() and settings() dereference it, so they may be
  // called only between set-up and tear-down of the suite, never from a static initialiser.
  static fs::path* root_;
};
fs::path* StoreCommands::root_ = nullptr;

// Set-up passed --program-db with a path under bin, so program.db must be there and must not
// appear among the tables of the data folder as well.
TEST_F(StoreCommands, MkdataMakesEveryTableAndReportsIt) {
  for (const char* table : {"Bank1.DB", "bankvh.DB", "bankfz.DB", "bankjd.DB", "faza.db", "shahrg.db", "TypMas.DB",
                            "Tajhizat.DB", "BankColors.DB", "BankFont.DB", "Vaziat.db", "Gozaresh1.DB", "word.DB"})
    EXPECT_TRUE(fs::exists(fs::path(data()) / table)) << table;
  EXPECT_TRUE(fs::exists(*root_ / "bin" / "program.db"));
  EXPECT_FALSE(fs::exists(fs::path(data()) / "program.db"));
  // The password is the SessionPassword that SetUpTestSuite wrote to test.ini; the two must be
  // changed together.
  pdx::OpenOptions withPassword;
  withPassword.passwords = {"97531"};
  EXPECT_EQ(pdx::Table::open(data() + "/BankColors.DB", withPassword)->size(), 1u)
      << "protected with the password of the settings";

  // A second folder is made without --demo. Its unit table is reported with 0 rows while faza.db
  // still gets its 69, so that table is filled whether or not the demo project is asked for.
  fs::path other = *root_ / "other";
  Outcome r = run({"mkdata", other.string(), "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("bankvh.DB  0 rows"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("faza.db  69 rows"), std::string::npos) << r.out;
}

TEST_F(StoreCommands, MkdataFailures) {
  struct Case {
    Args args;
    const char* message;
    int status;
  };
  // This file exists but has no SessionPassword line, while none.ini below is never created. The
  // two cases need different messages: no password in the settings, and no settings file at all.
  std::ofstream(*root_ / "empty.ini") << "[General]\n";
  // Status 2 stands for a command line that is wrong in itself, such as a missing or surplus word.
  // Status 1 stands for a well-formed command that fails on what it finds, such as a folder that
  // already holds tables.
  const Case cases[] = {
      {{"mkdata"}, "DIR is missing", 2},
      {{"mkdata", data(), data()}, "unexpected word", 2},
      {{"mkdata", data(), "--settings", settings()}, "already holds", 1},
      {{"mkdata", (*root_ / "x").string(), "--settings", (*root_ / "empty.ini").string()}, "no session password", 1},
      {{"mkdata", (*root_ / "y").string(), "--settings", (*root_ / "none.ini").string()}, "no such settings file", 1},
      {{"mkdata", (*root_ / "z").string(), "--settings", settings(), "--sources", root_->string()},
       "no such folder",
       1},
  };
  // The message doubles as the label of a failed status check, since the cases have no names of
  // their own.
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Counting the newlines checks both sides of the rule: the error text ends its line, and
    // nothing such as a usage text follows it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
}

// The whole output is compared, so the order of the tables, the order of the indexes and the
// spelling of each name are fixed. rebuildCommand prints them from store::rebuildIndexSet(), so a
// change to that set needs the same change here.
TEST_F(StoreCommands, RebuildListsTheIndexSet) {
  Outcome r = run({"rebuild", "--data", data(), "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "bankvh.DB: IDXVH IPSTV IPT ISHS ISHP\n"
            "TypMas.DB: IST\n"
            "bankfz.DB: IDXFZ IDXFZ1 IPSTV IPSTVF IFz\n"
            "bankjd.DB: IDXJD1 IDXJEDAR IPSTVF\n"
            "Tajhizat.DB: ISp\n"
            "faza.db: IFaza\n"
            "word.DB: idxeng idxprs\n");
}

TEST_F(StoreCommands, RebuildOfATableHeldOpenFailsNamingIt) {
  // holdLock keeps its default here; the --replace test further down turns it off to play a
  // program that locks per write.
  pdx::OpenOptions writer;
  writer.writable = true;
  // The handle must stay alive until the command has run. Dropping the variable would close the
  // table at once, and the rebuild would find nothing in its way.
  auto held = pdx::Table::open(data() + "/bankfz.DB", writer);
  Outcome r = run({"rebuild", "--data", data(), "--settings", settings()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bankfz.DB"), std::string::npos) << r.err;
}

// Returns the member KEY of V, or throws with the key in the message, so a missing member fails
// the test by name instead of through a null pointer. The result refers into V, so the parsed
// document must outlive it.
const common::JsonValue& at(const common::JsonValue& v, const char* key) {
  const common::JsonValue* m = v.find(key);
  if (!m) throw std::runtime_error(std::string("no ") + key);
  return *m;
}

// The demo project end to end, against numbers worked out by hand for the reception
// room of unit 1 on the ground floor (Ti 72, To 11, Ga 0.95535, Sf 10, Z_ertefa 3):
//   north wall  130 x 0.301 x 61 x 1.1 = 2625.62     east wall 176 x 0.301 x 61 x 1.1 = 3554.69
//   north window 30 x 0.65 x 61 = 1189.5             east window 24 x 0.65 x 61 = 951.6
//   floor on the ground 0.6 x 36 x 61 + 0.05 x 320 x (72 - 60.5) = 1501.6
//   infiltration 61 x 3200 x 1 x 0.0172440675 = 3366.04; heat loss 13189.05
//   load 1.03 x 1.1 x 13189.05 = 14943.2
//   radiator: factor at 72 F room, 180 F water 1.0037; 13189.05 / (393 x 1.0037) = 33.4
//   -> 33, odd -> 34 sections; 34 x 0.23 = 7.82 sq.m, 34 x 45 = 1530 mm,
//   34 x 0.246 = 8.364 -> 8.36 l, 34 x 2.2 = 74.8 kg.
TEST_F(StoreCommands, CalcJsonOfTheDemoProject) {
  Outcome r = run({"calc", "--data", data(), "--project", "1", "--json", "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  common::JsonValue doc = common::parseJson(r.out);
  EXPECT_EQ(at(doc, "project").asInt(), 1);
  EXPECT_EQ(at(doc, "rotation").asInt(), 0);
  EXPECT_EQ(at(doc, "floor_count").asInt(), 3);
  // The same count in words: Persian for three.
  EXPECT_EQ(at(doc, "floor_count_words").asString(), "سه");
  const auto& floors = at(doc, "floors").items();
  ASSERT_EQ(floors.size(), 3u);
  EXPECT_EQ(at(floors[0], "name").asString(), "همكف");
  EXPECT_EQ(at(floors[2], "name").asString(), "دوم");
  const common::JsonValue& unit = at(floors[0], "units").items().at(0);
  EXPECT_EQ(at(unit, "sf_text").asString(), "10");
  EXPECT_EQ(at(unit, "z_ertefa_text").asString(), "3");
  const common::JsonValue& space = at(unit, "spaces").items().at(0);
  EXPECT_EQ(at(space, "faza").asString(), "پذيرايي");
  const auto& walls = at(space, "walls").items();
  // Asserted, not just expected, because the loop below uses the wall number as an index into
  // three arrays of five entries each.
  ASSERT_EQ(walls.size(), 5u);
  // The rows come as two walls, two windows and the floor. Each loss is the hand figure above
  // rounded to a whole number: 2625.62 gives 2626, 951.6 gives 952. The floor faces no side, hence
  // the last empty string.
  const char* kinds[] = {"ديوار", "ديوار", "پنجره", "پنجره", "كف"};
  const char* losses[] = {"2626", "3555", "1190", "952", "1502"};
  const char* sides[] = {"شمالي", "شرقي", "شمالي", "شرقي", ""};
  for (std::size_t i = 0; i < walls.size(); ++i) {
    EXPECT_EQ(at(walls[i], "jedare").asString(), kinds[i]);
    EXPECT_EQ(at(walls[i], "loss_text").asString(), losses[i]);
    EXPECT_EQ(at(walls[i], "ngjedar").asString(), sides[i]);
    // Indoor 72 less outdoor 11 is 61 on every row, the floor included, although the second term
    // of the floor's loss uses the ground temperature.
    EXPECT_EQ(at(walls[i], "dt_text").asString(), "61");
    EXPECT_TRUE(at(walls[i], "void_temp").isNull());
  }
  // The last factor in the working of the north wall: 130 x 0.301 x 61 = 2386.93, and x 1.1 =
  // 2625.62.
  EXPECT_DOUBLE_EQ(at(walls[0], "zaribj").asDouble(), 1.1);
  EXPECT_EQ(at(walls[4], "nnjedar").asString(), "متصل به زمين");
  // The floor's loss is the sum of two terms, 1317.6 + 184 = 1501.6, and its row shows no U
  // figure.
  EXPECT_EQ(at(walls[4], "u_text").asString(), "");
  EXPECT_EQ(at(space, "air_factor_text").asString(), "0.017");
  EXPECT_EQ(at(space, "qi_text").asString(), "3366");
  EXPECT_EQ(at(space, "qh_text").asString(), "13189");
  EXPECT_EQ(at(space, "qs_text").asString(), "14943");
  // The unrounded load is checked as well, since the text 14943 would hide an error of up to half
  // a unit. The factors are 1.03 for the height factor of 3 % and 1.1 for the safety factor of 10
  // %.
  EXPECT_NEAR(at(space, "qs").asDouble(), 14943.1988, 1e-3);
  // With no appliance in the room nothing is taken off the load, so qs is the plain product of the
  // heat loss and the two factors.
  EXPECT_FALSE(at(space, "appliance").asBool());
  const common::JsonValue& e = at(space, "emitter");
  EXPECT_EQ(at(e, "type").asString(), "radiator");
  EXPECT_EQ(at(e, "sections_text").asString(), "34");
  // The factor is 1.0037 in the working and is shown as 1. The section count rests on the fuller
  // value, 33.4 before it is rounded and made even.
  EXPECT_EQ(at(e, "factor_text").asString(), "1");
  EXPECT_EQ(at(e, "surface_text").asString(), "7.82");
  EXPECT_EQ(at(e, "length_text").asString(), "1530");
  EXPECT_EQ(at(e, "water_text").asString(), "8.36");
  EXPECT_EQ(at(e, "weight_text").asString(), "74.8");
  EXPECT_EQ(at(e, "model").asString(), "600*150");

  // Totals add up: the building is the sum of its floors.
  double sum = 0;
  // The sum takes the unrounded loads of the floors, which is why the tolerance can be as small as
  // 1e-6; adding up the rounded texts could miss the building's load by whole units.
  for (const auto& f : floors) sum += at(f, "load").asDouble();
  EXPECT_NEAR(at(doc, "load").asDouble(), sum, 1e-6);
}

TEST_F(StoreCommands, CalcRotationAndSummary) {
  Outcome turned =
      run({"calc", "--data", data(), "--project", "1", "--rotation", "45", "--json", "--settings", settings()});
  ASSERT_EQ(turned.status, 0) << turned.err;
  common::JsonValue doc = common::parseJson(turned.out);
  EXPECT_EQ(at(doc, "rotation").asInt(), 45);
  const auto& wall =
      at(at(at(at(doc, "floors").items()[0], "units").items()[0], "spaces").items()[0], "walls").items()[0];
  EXPECT_EQ(at(wall, "ngjedar").asString(), "شمال شرقي") << "north turned 45 degrees clockwise";
  EXPECT_DOUBLE_EQ(at(wall, "zaribj").asDouble(), 1.0);

  // The same project is calculated again as plain text, and the expected load comes from the JSON
  // of the first run, so the two forms are held to each other and not to a fixed number.
  Outcome plainTurned = run({"calc", "--data", data(), "--project", "1", "--rotation", "45", "--settings", settings()});
  EXPECT_NE(plainTurned.out.find("building: load " + at(doc, "load_text").asString() + " Btu/h"), std::string::npos)
      << "the summary's building load is the JSON's";
}

TEST_F(StoreCommands, CalcSummaryLabelsEveryFigure) {
  Outcome plain = run({"calc", "--data", data(), "--project", "1", "--settings", settings()});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Neighbouring literals join into one string, so the lines of an entry must stand together in
  // this order. The entries are searched for one by one, so their order in the output is not
  // checked.
  const char* expected[] = {
      // The header: the project's own facts from its row.
      "project:         1 مجتمع مسكوني نمونه\n"
      "city:            تبريز\n"
      "design outdoor:  11 F\n"
      "design indoor:   72 F\n"
      "ground:          60.5 F\n"
      "hot water:       180 F\n"
      "rotation:        0 degrees\n"
      "floors:          3\n",
      "  unit 1: safety factor 10 %, height factor 3 %, load ",
      // The reception room worked out above, its rows counted by kind.
      "    space 1 پذيرايي: 2 walls, 2 windows, 1 floor\n"
      "      infiltration 3366 Btu/h, heat loss 13189 Btu/h, load 14943 Btu/h\n"
      "      radiator 600*150: 34 sections, 7.82 sq.m, 1530 mm long\n",
      // The kitchen's appliances (1500 Btu/h) reduce its load: 1.03 x 1.1 x 4478 - 1500.
      "load 3574 Btu/h (after 1500 Btu/h given off by appliances)\n",
      "1 wall, 1 door, 1 floor\n",
  };
  for (const char* text : expected) EXPECT_NE(plain.out.find(text), std::string::npos) << text << "\n" << plain.out;
  Outcome json = run({"calc", "--data", data(), "--project", "1", "--json", "--settings", settings()});
  const common::JsonValue doc = common::parseJson(json.out);
  std::size_t withAppliances = 0;
  // asBool() adds 0 or 1 for each space, which gives the number of spaces with appliances over all
  // floors and units.
  for (const auto& f : at(doc, "floors").items())
    for (const auto& u : at(f, "units").items())
      for (const auto& sp : at(u, "spaces").items()) withAppliances += at(sp, "appliance").asBool();
  std::size_t noted = 0;
  // Each search starts one character after the last hit, so every occurrence is counted once and
  // the loop ends at npos.
  for (std::size_t p = plain.out.find("given off by appliances"); p != std::string::npos;
       p = plain.out.find("given off by appliances", p + 1))
    ++noted;
  EXPECT_EQ(noted, withAppliances) << "the gain is shown exactly where it reduces a load";
  EXPECT_NE(plain.out.find("roof"), std::string::npos) << "the top floor's roofs are counted";
}

TEST_F(StoreCommands, PoolTextLabelsEveryLineWithOneSpellingOfEachUnit) {
  Outcome text = run({"pool", "--data", data(), "--project", "1", "--settings", settings()});
  ASSERT_EQ(text.status, 0) << text.err;
  // Each text runs from the indent to the newline, so a changed column width, an extra digit or
  // anything after the unit fails the check. The figures are those worked out in the JSON test
  // below.
  for (const char* line :
       {"  pool area                       2150 sq.ft\n", "  swimmer's weight                150 lb\n",
        "  make-up water for the swimmers  1549 gph\n", "  pool load                       1046710 Btu/h\n",
        "  exchanger hot-water flow        105 gpm\n", "  filter                          شني\n",
        "  bathers at one time             86 persons\n", "  outlet grilles                  3\n"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
  // Captions laid out for a right-to-left label turn their parentheses round in a
  // terminal: the text form has none, and no unit spelt another way.
  for (const char* wrong : {"(", ")", "BTU", "Gph", "Ib", "Sq.ft", "PPm"})
    EXPECT_EQ(text.out.find(wrong), std::string::npos) << wrong;
  // Every input and result has a label: no line falls back to its field name or key
  // (those that are not plain words: "total_btuh", "HajmPool").
  Outcome json = run({"pool", "--data", data(), "--project", "1", "--json", "--settings", settings()});
  const common::JsonValue doc = common::parseJson(json.out);
  for (const char* part : {"inputs", "results"})
    for (const auto& [key, value] : at(doc, part).members()) {
      // Names such as total_btuh and HajmPool pass this filter and are checked. A key such as
      // inlets has no underscore and no capital and is skipped, because a plain word may properly
      // appear in a label.
      if (key.find_first_of("_ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos) continue;
      // The two spaces before the key and the one after it match it only where a label would
      // stand.
      EXPECT_EQ(text.out.find("  " + key + " "), std::string::npos) << key;
    }
}

TEST_F(StoreCommands, PoolJsonOfTheDemoRecord) {
  Outcome r = run({"pool", "--data", data(), "--project", "1", "--json", "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  common::JsonValue doc = common::parseJson(r.out);
  const common::JsonValue& in = at(doc, "inputs");
  // Inputs are read as strings, the numeric ones too: the volume comes back as the text 74000.
  EXPECT_EQ(at(in, "SHPROJE").asString(), "1");
  EXPECT_EQ(at(in, "NoFilter").asString(), "شني");
  EXPECT_EQ(at(in, "HajmPool").asString(), "74000");
  // The demo pool worked by hand: A 2150 sq.ft, V 74000 gal, chlorine 1.5 and alum 1 ppm,
  // pumps 60 ft away, pool 80 F, hall 72 F, make-up 50 F, hot water 180 F in and 160 F
  // out, return 78 F, turnover 6 h, warm-up 24 h, swimmer 150 lb, safety 10 %, sand.
  //   bathers 2150 / 25 = 86; 74000 x 24 / (6^3 x 6.25) = 1315.6 -> 1316 a day
  //   make-up 86 x 150 / 8.33 = 1548.6 -> 1549 gph
  //   chlorine 74000 x 24 x 8.33 x 1.5 / (6 x 10^6) = 3.6985 -> 3.7 lb; alum 2.4657 -> 2.47
  //   warm-up 74000 x 8.33 x 30 / 24 = 770525; surface dT 8 F: 53 + 3 x 52 / 5 = 84.2,
  //   x 2150 = 181030; total 951555 x 1.1 = 1046710.5 -> 1046710 (half to even)
  //   LMTD (100 - 82) / ln(100 / 82) = 90.70 -> 90.7; area 951555 / (118.5 x 90.70) = 88.53
  //   hot water 1046710.5 / (20 x 499.8) = 104.7 -> 105 gpm (100 or more: whole)
  //   filtration 74000 / 6 = 12333 gph, 205.56 gpm: outlet 5 in (below 240), inlet 4 in
  //   (below 210), 205.56 / 20 = 10 inlets, 205.56 / 63 = 3 outlets
  //   pump head (0.075 x 60 + 35) x 1.2 = 47.4 ft; filter area 74000 / (360 x 4) = 51.39
  const common::JsonValue& out = at(doc, "results");
  // The results are compared as texts, so the rounding is tested together with the sum: 3.6985
  // must read 3.7 with no trailing zero, and 2.4657 must read 2.47.
  const std::pair<const char*, const char*> results[] = {
      {"bathers_now", "86"},
      {"bathers_day", "1316"},
      {"makeup_water_gph", "1549"},
      {"chlorine_lb", "3.7"},
      {"alum_lb", "2.47"},
      {"warmup_btuh", "770525"},
      {"surface_btuh", "181030"},
      {"total_btuh", "1046710"},
      {"lmtd_f", "90.7"},
      {"exchanger_area_sqft", "88.53"},
      {"hot_water_gpm", "105"},
      {"filtration_gph", "12333"},
      {"pump_head_ft", "47.4"},
      {"filter_area_sqft", "51.39"},
      {"outlet_pipe_in", "5"},
      {"inlet_pipe_in", "4"},
      {"inlets", "10"},
      {"outlets", "3"},
      {"safety_factor", "10"},
  };
  for (const auto& [key, text] : results) EXPECT_EQ(at(out, key).asString(), text) << key;
}

TEST_F(StoreCommands, CalcAndPoolFailuresAreOneLine) {
  struct Case {
    Args args;
    const char* message;
    int status;
  };
  // A number must be whole as written: 1e0 and 1.0 have the value one and are still refused, as is
  // a 1 with a space after it. A turn of 30 degrees is refused where 45 is accepted. The misspelt
  // --rotaton is deliberate and must bring the hint. --rotation belongs to calc, so pool does not
  // know it. Status 1 is left for a project, record or folder that is not there.
  const Case cases[] = {
      {{"calc", "--data", data(), "--project", "99"}, "project 99 is not in Bank1.DB", 1},
      {{"calc", "--data", data()}, "--project N is needed", 2},
      {{"calc", "--data", data(), "--project", "x1"}, "--project: 'x1' is not a whole number", 2},
      {{"calc", "--data", data(), "--project", "1e0"}, "--project: '1e0' is not a whole number", 2},
      {{"calc", "--data", data(), "--project", "1.0"}, "--project: '1.0' is not a whole number", 2},
      {{"calc", "--data", data(), "--project", "1 "}, "--project: '1 ' is not a whole number", 2},
      {{"pool", "--data", data(), "--project", "0x1"}, "--project: '0x1' is not a whole number", 2},
      {{"calc", "--data", data(), "--project", "1", "--csv", "-"}, "--csv -: the room schedule is two files", 2},
      {{"pool", "--data", data(), "--project", "1", "--company", "X"}, "--company is for the report", 2},
      {{"calc", "--data", data(), "--project", "1", "--rotation", "30"}, "--rotation", 2},
      {{"calc", "--data", data(), "--project", "1", "--rotaton", "45"}, "did you mean --rotation?", 2},
      {{"calc", "--data", data(), "--project", "1", "extra"}, "unexpected word 'extra'", 2},
      {{"calc", "--data", data(), "--project", "1", "--project", "1"}, "--project is given more than once", 2},
      {{"calc", "--data", (*root_ / "missing").string(), "--project", "1"}, "no such folder", 1},
      {{"calc", "--data", settings(), "--project", "1"}, "is a file, not a folder", 1},
      {{"pool", "--data", data(), "--project", "5"}, "pool record 5 is not in Gozaresh1.DB", 1},
      {{"pool", "--data", data(), "--project", "1", "--rotation", "45"}, "unknown option --rotation", 2},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The hint about a misspelt option has to share the line of the error, since a second newline
    // would fail here.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The escapes are the Persian digits 1 and 45. Equal output, compared whole, shows that both the
// project and the rotation were read as the same numbers as their Latin forms.
TEST_F(StoreCommands, PersianDigitsAreWholeNumbersToo) {
  Outcome latin = run({"calc", "--data", data(), "--project", "1", "--rotation", "45", "--settings", settings()});
  Outcome persian =
      run({"calc", "--data", data(), "--project", "\u06F1", "--rotation", "\u06F4\u06F5", "--settings", settings()});
  ASSERT_EQ(persian.status, 0) << persian.err;
  EXPECT_EQ(persian.out, latin.out);
}

TEST_F(StoreCommands, AProjectWithoutUnitsAndARefusedPoolRecordSaySoInEnglish) {
  // Project 7 is added to a copy, so the shared demo folder keeps the rows the other tests count
  // on.
  const fs::path copy = *root_ / "plain";
  fs::create_directories(copy);
  // Lock files are not table data, so only the tables and their companion files are copied.
  for (const auto& e : fs::directory_iterator(data()))
    if (e.path().extension() != ".lock") fs::copy(e.path(), copy / e.path().filename());
  std::ofstream(*root_ / "project.json") << R"([{"SHPROJE": 7, "NAME": "empty"}])";
  // The record has an area and a volume but no MGardesh, the turnover time, which is exactly what
  // the pool command must complain about below.
  std::ofstream(*root_ / "pool.json") << R"([{"SHPROJE": 7, "SMPool": 100, "HajmPool": 1000}])";
  ASSERT_EQ(run({"table", "insert", (copy / "Bank1.DB").string(), "--rows", (*root_ / "project.json").string()}).status,
            0);
  Outcome inserted =
      run({"table", "insert", (copy / "Gozaresh1.DB").string(), "--rows", (*root_ / "pool.json").string()});
  ASSERT_EQ(inserted.status, 0) << inserted.err;

  Outcome empty = run({"calc", "--data", copy.string(), "--project", "7", "--settings", settings()});
  // A project without units is not an error: the command succeeds and says so on the floors line.
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_NE(empty.out.find("floors:          none (the project has no units yet)\n"), std::string::npos) << empty.out;

  Outcome refused = run({"pool", "--data", copy.string(), "--project", "7", "--settings", settings()});
  EXPECT_EQ(refused.status, 1);
  // The whole of stderr is compared, so the command name, the record number, the reason and the
  // field to correct all have to be there, in a single line.
  EXPECT_EQ(refused.err,
            "garma-cli pool: pool record 7 cannot be calculated: the turnover time must be above zero (MGardesh)\n");
}

TEST_F(StoreCommands, ReadingCommandsWorkBesideAWriterAndOnAReadOnlyFolder) {
  const fs::path copy = *root_ / "readonly";
  fs::create_directories(copy);
  for (const auto& e : fs::directory_iterator(data()))
    if (e.path().extension() != ".lock") fs::copy(e.path(), copy / e.path().filename());
  const Args calc{"calc", "--data", copy.string(), "--project", "1", "--json", "--settings", settings()};
  const Args pool{"pool", "--data", copy.string(), "--project", "1", "--json", "--settings", settings()};
  const Args dump{"table", "dump", (copy / "bankvh.DB").string(), "--format", "json"};
  // Taken while the folder is still writable and nobody holds a table. The later runs must match
  // these outputs byte for byte, not merely succeed.
  Outcome expected[] = {run(calc), run(pool), run(dump)};
  for (const Outcome& e : expected) ASSERT_EQ(e.status, 0) << e.err;

  {
    // Another program holding the units table for writing does not stop a reader.
    pdx::OpenOptions hold;
    hold.writable = true;
    // The holder lives to the end of this block, so its lock is gone before the folder is made
    // read-only.
    auto holder = pdx::Table::open((copy / "bankvh.DB").string(), hold);
    Outcome beside = run(calc);
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.out, expected[0].out);
  }

  constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Only the folder itself loses its write bits, the files keep theirs. No file can then be
  // created in it, so a reading command that had to make one there would fail.
  fs::permissions(copy, writeBits, fs::perm_options::remove);
  Outcome readOnly[] = {run(calc), run(pool), run(dump)};
  // Written beside the read-only folder, not in it, so the create command gets a valid schema and
  // has only the folder to fail on.
  std::ofstream(*root_ / "schema.json") << R"({"fields": [{"name": "A", "type": "N"}], "keys": 1})";
  Outcome write = run({"table", "create", (copy / "New.DB").string(), "--schema", (*root_ / "schema.json").string()});
  // Given back before the results are checked, because remove_all could not empty the folder at
  // tear-down without it. Nothing between the two calls may return from the test early.
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
  // The three entries stand in the same order in both arrays: calc, pool, dump.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(readOnly[i].status, 0) << readOnly[i].err;
    EXPECT_EQ(readOnly[i].out, expected[i].out);
  }
  // The control for the three reads: the folder really did refuse a write while they ran, and the
  // failed create left no table behind.
  EXPECT_EQ(write.status, 1);
  EXPECT_NE(write.err.find("cannot be written"), std::string::npos) << write.err;
  EXPECT_FALSE(fs::exists(copy / "New.DB"));
}

TEST_F(StoreCommands, MkdataReplaceRefusesWhileATableIsWrittenAndNoOldCopyComesBack) {
  const fs::path target = *root_ / "replace";
  const Args replace{"mkdata", target.string(), "--replace", "--demo", "--settings", settings()};
  // Made without --demo, so the unit table starts empty and the later replacement by demo data can
  // be seen in its row count.
  Outcome made = run({"mkdata", target.string(), "--settings", settings()});
  ASSERT_EQ(made.status, 0) << made.err;
  pdx::OpenOptions shared;  // a program with the table open, locking per write
  shared.writable = true;
  shared.holdLock = false;
  // Stays open through both replace attempts. The second one succeeds beside it, so a program that
  // locks only per write does not stop a replacement.
  auto program = pdx::Table::open((target / "bankvh.DB").string(), shared);
  {
    pdx::OpenOptions hold;
    hold.writable = true;
    // This one holds its lock for as long as it is open, which makes the command refuse. The end
    // of the block releases it for the second attempt.
    auto writer = pdx::Table::open((target / "bankvh.DB").string(), hold);
    Outcome refused = run(replace);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("another program is writing it"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(pdx::Table::open((target / "bankvh.DB").string())->size(), program->size());  // unchanged
  Outcome replaced = run(replace);
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  const std::size_t demoUnits = pdx::Table::open((target / "bankvh.DB").string())->size();
  // Needed for the last check to mean anything: a write from the old, empty copy would leave one
  // row, and with no demo rows demoUnits + 1 would be one as well.
  EXPECT_GT(demoUnits, 0u);
  // The program's next write starts from the new table instead of its old copy.
  pdx::Row unit(program->fields().size());
  unit[program->fieldIndex("Shproje")] = pdx::Value(1.0);
  unit[program->fieldIndex("Tabage")] = pdx::Value(9.0);
  // The handle was opened before the replacement. The row must be added to the demo units, not to
  // the empty table the handle first read.
  program->insert(unit);
  EXPECT_EQ(pdx::Table::open((target / "bankvh.DB").string())->size(), demoUnits + 1);
}

TEST_F(StoreCommands, CalcOnAFolderWithoutTheWallTable) {
  fs::path copy = *root_ / "nowalls";
  fs::create_directories(copy);
  // Comparing the stem leaves out every file called bankjd, whatever its extension, so no
  // companion file stays behind without its table.
  for (const auto& e : fs::directory_iterator(data()))
    if (e.path().stem() != "bankjd" && e.path().extension() != ".lock") fs::copy(e.path(), copy / e.path().filename());
  Outcome r = run({"calc", "--data", copy.string(), "--project", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bankjd"), std::string::npos) << r.err;
}

TEST_F(StoreCommands, TheSettingsFileNamesTheDataFolderWhenDataIsNotGiven) {
  // The file gives the password and also a Path line, which takes the place of --data in the two
  // commands below.
  const std::string withPath = (*root_ / "with-path.ini").string();
  std::ofstream(withPath) << "[General]\nSessionPassword=97531\nPath=" << data() << "\n";
  Outcome named = run({"calc", "--project", "1", "--settings", withPath});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, run({"calc", "--data", data(), "--project", "1", "--settings", settings()}).out);
  Outcome backup = run({"backup", "--to", (*root_ / "usb").string(), "--settings", withPath});
  EXPECT_EQ(backup.status, 0) << backup.err;
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // these words.
  EXPECT_EQ(backup.out.rfind("backed up ", 0), 0u) << backup.out;
  // The source named in the report is the folder from the Path line, so backup takes it from the
  // settings just as calc does.
  EXPECT_NE(backup.out.find(" of " + data() + " into "), std::string::npos) << backup.out;
}

TEST_F(StoreCommands, DataFolderChecks) {
  for (const Args& command : {Args{"rebuild"}, Args{"calc", "--project", "1"}, Args{"pool", "--project=1"}}) {
    // Each call starts from a fresh copy of the command, so the --data of one check is not still
    // there in the next.
    auto with = [&](Args more) {
      Args args = command;
      args.insert(args.end(), more.begin(), more.end());
      return run(args);
    };
    EXPECT_NE(with({}).err.find("--data DIR is needed"), std::string::npos);
    EXPECT_NE(with({"--data", (*root_ / "missing").string()}).err.find("no such folder"), std::string::npos);
    // The root folder exists but its tables lie one level down, in DataBase, so it must be told
    // apart from the missing folder above.
    EXPECT_NE(with({"--data=" + root_->string()}).err.find("not a data folder"), std::string::npos)
        << "--data=DIR reads as --data DIR";
  }
}

}  // namespace
}  // namespace cli
