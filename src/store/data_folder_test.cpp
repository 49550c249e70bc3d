// A data folder made from the project's sources holds every table with its fields, key,
// secondary indexes, protection and rows; pxlib, an independent reader, reads it the same.
#include "store/data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/db/values.h"
#include "platform/pdx/codepage.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/store_test_support.h"
#include "store/table_sources.h"

#if __has_include(<paradox.h>)
extern "C" {
#include <paradox.h>
}
// Set only when the pxlib header is found, so on a machine without the library the cross-check
// below drops out and the other tests still build.
#define GARMA_HAVE_PXLIB 1
#endif

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The rows a table of the made folder should hold: shipped, then demo.
std::vector<pdx::Row> expectedRows(const TableSource& t, bool demo) {
  std::vector<pdx::Row> rows;
  for (const char* folder : {"tables", "demo"}) {
    if (std::string(folder) == "demo" && !demo) continue;
    fs::path csv = fs::path(testing::dataSources()) / folder / (fs::path(t.fileName).stem().string() + ".csv");
    // A missing CSV means no rows, the same rule makeDataFolder follows, so a table with neither
    // file is expected to be empty.
    if (!fs::exists(csv)) continue;
    auto more = tableRows(t, parseCsv(readTextFile(csv.string()), csv.string()), csv.string());
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

// Open options that carry the test password only for a protected table, so an unprotected one is
// shown to open without any.
pdx::OpenOptions withPassword(const TableSource& t) {
  pdx::OpenOptions o;
  if (t.password) o.passwords = {testing::kTestPassword};
  return o;
}

// Makes one full folder, demo rows and marker included, and shares it among the tests of the
// suite. The tests only read it, so they can run in any order; one that changed the folder would
// disturb the others.
class MadeFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder("made");
    DataFolderOptions options;
    options.sources = testing::dataSources();
    options.target = (folder_->path() / "DataBase").string();
    options.demo = true;
    options.password = testing::kTestPassword;
    // Neither DataBase nor bin is created here: makeDataFolder has to make both. The marker goes
    // to a folder of its own so a test can tell it from the data tables.
    options.programDb = (folder_->path() / "bin" / "program.db").string();
    made_ = new std::vector<MadeTable>(makeDataFolder(options));
    sources_ = new std::vector<TableSource>(readTableSources(testing::dataSources() + "/schema"));
  }
  static void TearDownTestSuite() {
    delete made_;
    delete sources_;
    delete folder_;
  }
  static fs::path dataFolder() { return folder_->path() / "DataBase"; }

  // Static because googletest builds a new fixture object for each test, while these must last
  // from SetUpTestSuite to TearDownTestSuite.
  static TempFolder* folder_;
  static std::vector<MadeTable>* made_;
  static std::vector<TableSource>* sources_;
};
TempFolder* MadeFolder::folder_ = nullptr;
std::vector<MadeTable>* MadeFolder::made_ = nullptr;
std::vector<TableSource>* MadeFolder::sources_ = nullptr;

TEST_F(MadeFolder, EveryTableWithItsSchemaIndexesAndRows) {
  // The marker counts too: makeDataFolder leaves it out of the data folder but appends it to its
  // result when programDb is set.
  ASSERT_EQ(made_->size(), sources_->size());
  for (const TableSource& t : *sources_) {
    SCOPED_TRACE(t.fileName);
    const bool marker = fs::path(t.fileName).stem() == "program";
    // The marker was made at bin/program.db but is looked for under its schema's file name, so the
    // two must agree in case where the file system tells cases apart.
    fs::path path = marker ? folder_->path() / "bin" / t.fileName : dataFolder() / t.fileName;
    ASSERT_TRUE(fs::exists(path));
    auto table = pdx::Table::open(path.string(), withPassword(t));
    ASSERT_EQ(table->fields().size(), t.schema.fields.size());
    for (std::size_t i = 0; i < t.schema.fields.size(); ++i) {
      EXPECT_EQ(table->fields()[i].name, t.schema.fields[i].name);
      EXPECT_EQ(table->fields()[i].type, t.schema.fields[i].type);
      EXPECT_EQ(table->fields()[i].size, t.schema.fields[i].size);
    }
    EXPECT_EQ(table->keyFieldCount(), t.schema.keyFields);
    EXPECT_EQ(table->info().encrypted, t.password);
    EXPECT_EQ(table->info().codePage, 1256);

    std::vector<pdx::IndexInfo> indexes = table->indexes();
    ASSERT_EQ(indexes.size(), t.indexes.size());
    for (const pdx::IndexSpec& spec : t.indexes) {
      // An index on a single field may be listed under the field's name instead of the spec's, so
      // either is accepted; an index on several fields must match by its own name.
      auto it = std::find_if(indexes.begin(), indexes.end(), [&](const pdx::IndexInfo& i) {
        return db::sameName(i.name, spec.name) || (spec.fields.size() == 1 && db::sameName(i.name, spec.fields[0]));
      });
      ASSERT_NE(it, indexes.end()) << spec.name;
      ASSERT_EQ(it->fields.size(), spec.fields.size());
      // The table reports index fields as positions and the spec gives names, so each name is
      // turned into a position first. The order of the fields counts.
      for (std::size_t k = 0; k < spec.fields.size(); ++k) EXPECT_EQ(it->fields[k], table->fieldIndex(spec.fields[k]));
      EXPECT_EQ(it->caseInsensitive, spec.caseInsensitive);
    }

    // Rows in the order of the key (keyed tables) or as given; compare as sets by key.
    std::vector<pdx::Row> want = expectedRows(t, !marker);
    // Must stop the test on a mismatch, since the comparison below indexes both lists by the same
    // row number. The marker is expected without demo rows because makeDataFolder reads it from
    // tables/ alone.
    ASSERT_EQ(table->size(), want.size());
    std::vector<pdx::Row> have;
    for (pdx::RowId id : table->scan()) have.push_back(table->row(id));
    // Both lists are sorted by their whole rows with the same comparison, so the scan order does
    // not matter and equal rows still pair up one to one.
    auto byValues = [](const pdx::Row& a, const pdx::Row& b) { return db::compareRows(a, b) < 0; };
    std::sort(want.begin(), want.end(), byValues);
    std::sort(have.begin(), have.end(), byValues);
    for (std::size_t r = 0; r < want.size(); ++r)
      for (std::size_t f = 0; f < want[r].size(); ++f)
        EXPECT_TRUE(db::sameValue(have[r][f], want[r][f])) << "row " << r << " field " << t.schema.fields[f].name;
  }
}

TEST_F(MadeFolder, ProtectedTablesNeedTheSessionPassword) {
  // Counted so that the test cannot pass by finding no protected table at all.
  int protectedTables = 0;
  for (const TableSource& t : *sources_) {
    if (!t.password) continue;
    ++protectedTables;
    const std::string path = (dataFolder() / t.fileName).string();
    try {
      pdx::Table::open(path);
      ADD_FAILURE() << t.fileName << " opened without the password";
    } catch (const pdx::Error& e) {
      EXPECT_EQ(e.kind(), pdx::ErrorKind::Password) << e.what();
    }
    // A wrong password need only fail with some pdx::Error; the Password kind is required above,
    // where none was given.
    pdx::OpenOptions wrong;
    wrong.passwords = {"13579"};
    EXPECT_THROW(pdx::Table::open(path, wrong), pdx::Error);
  }
  EXPECT_EQ(protectedTables, 2) << "the two theme tables";
}

TEST_F(MadeFolder, MarkerTableBesideTheExecutablesIsNotYetHandled) {
  // The marker's schema lies among the others, so this shows it was kept out of the data folder.
  EXPECT_FALSE(fs::exists(dataFolder() / "program.db"));
  auto marker = pdx::Table::open((folder_->path() / "bin" / "program.db").string());
  // Stops here unless there is exactly one row, because the next line reads the first row of the
  // scan.
  ASSERT_EQ(marker->size(), 1u);
  EXPECT_NE(db::toText(marker->value(marker->scan()[0], marker->fieldIndex("PRG"))), "P");
}

#ifdef GARMA_HAVE_PXLIB
// Swallows pxlib's messages; its failures are seen through the return values checked in the test.
void quietErrors(pxdoc_t*, int, const char*, void*) {}

// pxlib reads every unprotected table of the made folder field by field as we wrote it.
TEST_F(MadeFolder, PxlibReadsEveryFieldAsWritten) {
  for (const TableSource& t : *sources_) {
    // Protected tables are skipped because pxlib is given no password here, and the marker because
    // it is not in the data folder.
    if (t.password || fs::path(t.fileName).stem() == "program") continue;
    SCOPED_TRACE(t.fileName);
    const std::string path = (dataFolder() / t.fileName).string();
    // The null allocator arguments leave pxlib on its default memory functions, and doc->free
    // below releases what those handed out.
    pxdoc_t* doc = PX_new3(quietErrors, nullptr, nullptr, nullptr, nullptr);
    ASSERT_GE(PX_open_file(doc, path.c_str()), 0);
    const int n = PX_get_num_fields(doc);
    ASSERT_EQ(n, static_cast<int>(t.schema.fields.size()));
    pxfield_t* fields = PX_get_fields(doc);
    for (int i = 0; i < n; ++i) {
      // pxlib returns the name in the bytes of the file, code page 1256, while the schema holds
      // UTF-8.
      EXPECT_EQ(pdx::toUtf8(fields[i].px_fname, 1256), t.schema.fields[i].name);
      EXPECT_EQ(fields[i].px_ftype, static_cast<int>(t.schema.fields[i].type));
    }
    EXPECT_EQ(doc->px_head->px_primarykeyfields, t.schema.keyFields);
    auto ours = pdx::Table::open(path);
    std::vector<pdx::RowId> ids = ours->scan();
    ASSERT_EQ(PX_get_num_records(doc), static_cast<int>(ids.size()));
    // Record r of pxlib is compared with the r-th row of our scan, without sorting, so the stored
    // order is checked as well as the values.
    for (int r = 0; r < static_cast<int>(ids.size()); ++r) {
      pxval_t** values = PX_retrieve_record(doc, r);
      ASSERT_NE(values, nullptr);
      pdx::Row row = ours->row(ids[r]);
      for (int f = 0; f < n; ++f) {
        const pxval_t* v = values[f];
        const pdx::Value& mine = row[f];
        switch (t.schema.fields[f].type) {
          case pdx::FieldType::Alpha:
            // A null text may come back from pxlib either flagged as null or as a string of length
            // 0. Other text is built from its pointer and length, then converted to UTF-8.
            if (pdx::isNull(mine))
              EXPECT_TRUE(v->isnull || v->value.str.len == 0);
            else
              EXPECT_EQ(pdx::toUtf8(std::string(v->value.str.val, v->value.str.len), 1256),
                        std::get<std::string>(mine));
            break;
          // pxlib reports some empty numbers as 0 rather than empty.
          case pdx::FieldType::Number:
            if (pdx::isNull(mine))
              EXPECT_TRUE(v->isnull || v->value.dval == 0);
            else
              EXPECT_EQ(v->value.dval, std::get<double>(mine));
            break;
          case pdx::FieldType::Short:
          case pdx::FieldType::AutoInc:
            if (pdx::isNull(mine))
              EXPECT_TRUE(v->isnull || v->value.lval == 0);
            else
              EXPECT_EQ(v->value.lval, std::get<std::int64_t>(mine));
            break;
          default:
            break;  // blobs: pxlib's blob reading is not dependable
        }
        if (v) {
          // The value is a union, so str.val may be read only for the types that store a buffer
          // there; for a number the same bytes are no pointer. The buffer is freed before the
          // value that holds its address, and the record's array last.
          const bool text = v->type == pxfAlpha || v->type == pxfBCD || v->type == pxfBytes || v->type == pxfMemoBLOb ||
                            v->type == pxfBLOb || v->type == pxfFmtMemoBLOb || v->type == pxfOLE ||
                            v->type == pxfGraphic;
          if (!v->isnull && text && v->value.str.val) doc->free(doc, v->value.str.val);
          doc->free(doc, values[f]);
        }
      }
      doc->free(doc, values);
    }
    PX_close(doc);
    PX_delete(doc);
  }
}
#endif

TEST(MakeDataFolder, RefusesAFolderThatHoldsATableUnlessReplacing) {
  TempFolder dir("again");
  // This making leaves bankvh empty, so the checks on its size can tell the old table (0 rows)
  // from the one made with demo rows.
  testing::makeDemoFolder(dir.str(), false);
  std::ofstream(dir.path() / "notes.txt") << "kept";
  // Refused because table files are already there and replace is not set; makeDataFolder throws
  // before it stages anything for the folder.
  EXPECT_THROW(testing::makeDemoFolder(dir.str(), true), std::runtime_error);
  auto units = pdx::Table::open((dir.path() / "bankvh.DB").string());
  EXPECT_EQ(units->size(), 0u) << "the refused run changed nothing";

  DataFolderOptions options;
  options.sources = testing::dataSources();
  options.target = dir.str();
  options.demo = true;
  options.replace = true;
  options.password = testing::kTestPassword;
  std::string safety;
  makeDataFolder(options, &safety);
  EXPECT_GT(pdx::Table::open((dir.path() / "bankvh.DB").string())->size(), 0u);
  EXPECT_TRUE(fs::exists(dir.path() / "notes.txt")) << "files of no table are left alone";
  EXPECT_EQ(pdx::Table::open(safety + "/bankvh.DB")->size(), 0u) << "the replaced tables are kept beside";
  // The safety copy lies beside the temporary folder, not in it, so it is removed separately.
  fs::remove_all(safety);
}

TEST(MakeDataFolder, BadSourcesChangeNothing) {
  TempFolder sources("sources");
  // With only the schemas copied, the other tables have no CSV and get no rows, which leaves
  // faza.csv as the one file of rows that can fail.
  fs::copy(testing::dataSources() + "/schema", sources.path() / "schema");
  fs::create_directories(sources.path() / "tables");
  // The second row has x where the code belongs. The first row is good, so the fault shows up only
  // after part of the file has been read.
  std::ofstream(sources.path() / "tables" / "faza.csv") << "Codefaza,Faza\n1,a\nx,b\n";
  TempFolder target("target");
  DataFolderOptions options;
  options.sources = sources.str();
  options.target = target.str();
  // Given so that the refusal comes from the bad row and not from a protected table lacking its
  // password.
  options.password = testing::kTestPassword;
  EXPECT_THROW(makeDataFolder(options), std::runtime_error);
  EXPECT_TRUE(fs::is_empty(target.path()));
}

TEST(MakeDataFolder, ProtectedTablesWithoutAPasswordAreRefused) {
  TempFolder target("nopw");
  DataFolderOptions options;
  options.sources = testing::dataSources();
  options.target = target.str();
  EXPECT_THROW(makeDataFolder(options), std::runtime_error);
}

// The tables of FOLDER by name (lower case), with their rows: what a replace changes.
// (Bytes would differ between two makings: a table's header holds the time it was written.)
std::map<std::string, std::vector<pdx::Row>> tablesOf(const std::string& folder) {
  std::map<std::string, std::vector<pdx::Row>> out;
  pdx::OpenOptions reading;
  reading.passwords = {testing::kTestPassword};
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // Companion files such as .px or .mb are not opened by themselves; only the .db file stands
    // for a table.
    if (!e.is_regular_file() || !isDataFolderTableFile(name) || db::lowerAscii(e.path().extension().string()) != ".db")
      continue;
    auto table = pdx::Table::open(e.path().string(), reading);
    std::vector<pdx::Row>& rows = out[db::lowerAscii(name)];
    for (pdx::RowId id : table->scan()) rows.push_back(table->row(id));
  }
  return out;
}

// Killed at every step of a replace: the folder's tables are all the old ones or all the
// new ones, never a mixture, and a safety copy, once named, holds every old table.
TEST(MakeDataFolder, ReplaceIsAllOrNothingAfterASafetyCopy) {
  TempFolder root("replace", testing::memoryBase());
  const std::string data = (root.path() / "DataBase").string();
  const std::string fresh = (root.path() / "Fresh").string();
  testing::makeDemoFolder(data, true);
  testing::makeDemoFolder(fresh, false);
  const auto oldFiles = tablesOf(data), newFiles = tablesOf(fresh);
  TempFolder oldCopy("replace-old", testing::memoryBase());
  // Kept outside root, because the loop below deletes everything in root except DataBase.
  fs::copy(data, oldCopy.path(), fs::copy_options::overwrite_existing);
  // If the two makings held the same rows, the loop could not tell an old folder from a new one.
  ASSERT_NE(oldFiles, newFiles);
  fs::remove_all(fresh);

  DataFolderOptions options;
  options.sources = testing::dataSources();
  options.target = data;
  options.replace = true;
  options.password = testing::kTestPassword;
  int crashes = 0, olds = 0, news = 0;
  // Each round crashes one step later than the last, and the first round in which the armed crash
  // is not reached completes and ends the loop. With 30 steps in a replace, rounds 1 to 30 crash
  // and round 31 finishes.
  for (int step = 1;; ++step) {
    pdx::FaultyEnv faulty(pdx::Env::real());
    faulty.arm(step, pdx::FaultyEnv::Action::Crash);
    options.env = &faulty;
    std::string safety;
    bool finished = false;
    try {
      makeDataFolder(options, &safety);
      finished = true;
    } catch (const pdx::SimulatedCrash&) {
      ++crashes;
    }
    // Recovery runs in the real environment, as after a restart, and must come before the tables
    // are read: a commit cut short is settled here.
    pdx::recoverDirectory(pdx::Env::real(), data);
    const auto now = tablesOf(data);
    if (now == oldFiles) {
      ++olds;
    } else if (now == newFiles) {
      ++news;
    } else {
      ADD_FAILURE() << "neither the old tables nor the new ones after a crash at step " << step;
    }
    // Listed first and deleted afterwards, since removing entries while a directory_iterator walks
    // the folder makes what it returns unspecified.
    std::vector<fs::path> beside;
    for (const auto& e : fs::directory_iterator(root.path()))
      if (e.path().filename() != "DataBase") beside.push_back(e.path());
    for (const fs::path& b : beside) {
      const std::string name = b.filename().string();
      // A copy under this name must be complete even after a crash. Leftovers under other names
      // are not checked, only cleared for the next round.
      if (name.rfind("DataBase-before-replace-", 0) == 0) {
        EXPECT_EQ(tablesOf(b.string()), oldFiles) << name << " after a crash at step " << step;
        // After a crash the name may not have been handed back yet, as makeDataFolder sets it only
        // once the copy is done.
        if (finished) {
          EXPECT_EQ(b.string(), safety);
        }
      }
      fs::remove_all(b);
    }
    if (finished) break;
    if (now != oldFiles) {  // back to the old tables for the next step
      fs::remove_all(data);
      fs::copy(oldCopy.path(), data);
    }
  }
  // Guards against a loop that ends early, for example because the replace no longer runs through
  // options.env.
  EXPECT_GT(crashes, 20);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
  EXPECT_EQ(tablesOf(data), newFiles);
}

// Another writer that finishes within the lock wait is waited for, not refused.
TEST(MakeDataFolder, ReplaceWaitsForAWriterThatFinishes) {
  TempFolder root("replace-wait", testing::memoryBase());
  const std::string data = (root.path() / "DataBase").string();
  testing::makeDemoFolder(data, false);
  auto held = pdx::lockTableForWriting(pdx::Env::real(), data + "/bankjd.DB", 0);
  // The 700 ms must stay below pdx::kLockWaitMs; with a shorter wait the replace would be refused
  // instead of delayed.
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    held.reset();
  });
  DataFolderOptions options;
  options.sources = testing::dataSources();
  options.target = data;
  options.replace = true;
  options.demo = true;
  options.password = testing::kTestPassword;
  EXPECT_NO_THROW(makeDataFolder(options));
  // The thread holds a reference to the lock variable, so it must end before that goes out of
  // scope. EXPECT_NO_THROW catches a failure above, so this line is still reached.
  release.join();
  EXPECT_GT(pdx::Table::open(data + "/bankjd.DB")->size(), 0u);
}

}  // namespace
}  // namespace store
