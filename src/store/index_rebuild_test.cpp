// The index rebuild over the demo data folder: the program's index set afterwards,
// whatever was there before; hand-made indexes gone; rows untouched; a table held by
// another writer or a damaged table stops it with a clear error and whole tables only.
#include "store/index_rebuild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/db/values.h"
#include "platform/pdx/error.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/transaction.h"
#include "store/data_module.h"
#include "store/store_test_support.h"
#include "store/table_sources.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// What the tests compare of an index: its name folded by lowerAscii, its field positions in key
// order and its case flag. Equality covers all three, so the same fields in another order count as
// a different index.
struct IndexShape {
  std::string name;
  std::vector<int> fields;
  bool caseInsensitive;
  bool operator==(const IndexShape&) const = default;
};

class IndexRebuildTest : public ::testing::Test {
 protected:
  // Each test works on a fresh copy of the demo folder, so it may damage or delete tables without
  // affecting the others.
  IndexRebuildTest() : dir("rebuild"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
  }

  std::string path(const std::string& table) const { return (dir.path() / table).string(); }

  // Opens the table through pdx directly, apart from DM1. A writable handle counts as another
  // writer for as long as it lives, so a test must let go of it before it expects a rebuild to
  // succeed.
  std::unique_ptr<pdx::Table> open(const std::string& table, bool writable = false) const {
    pdx::OpenOptions o;
    o.writable = writable;
    return pdx::Table::open(path(table), o);
  }

  // The indexes of TABLE, sorted by name (upper case).
  std::vector<IndexShape> shapes(const std::string& table) const {
    std::vector<IndexShape> out;
    for (const pdx::IndexInfo& i : open(table)->indexes())
      out.push_back({db::lowerAscii(i.name), i.fields, i.caseInsensitive});
    // Sorted here and in wanted(), so that comparing the two does not depend on the order in which
    // the table or the set lists its indexes.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
  }

  // The index set of TABLE as the rebuild makes it.
  std::vector<IndexShape> wanted(const std::string& table) const {
    // The set names fields while an open table reports positions, so the table is needed to
    // translate one into the other.
    auto t = open(table);
    std::vector<IndexShape> out;
    for (const RebuildTable& r : rebuildIndexSet()) {
      if (r.table != table) continue;
      for (const pdx::IndexSpec& s : r.indexes) {
        // The flag is fixed to true, not taken from the spec: these tables are expected to have
        // only case-insensitive indexes.
        IndexShape shape{db::lowerAscii(s.name), {}, true};
        for (const std::string& f : s.fields) shape.fields.push_back(t->fieldIndex(f));
        out.push_back(shape);
      }
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
  }

  // Every row of TABLE in the order of each of its indexes.
  std::vector<std::vector<pdx::Row>> rowsByEveryIndex(const std::string& table) const {
    auto t = open(table);
    std::vector<std::vector<pdx::Row>> out;
    std::vector<std::string> orders{""};
    for (const pdx::IndexInfo& i : t->indexes()) orders.push_back(i.name);
    for (const std::string& order : orders) {
      std::vector<pdx::Row> rows;
      for (pdx::RowId id : t->scan(order)) rows.push_back(t->row(id));
      out.push_back(rows);
    }
    return out;
  }

  // The temporary writable handle closes at the end of the statement, so the table is free again
  // when this returns.
  void addIndex(const std::string& table, const pdx::IndexSpec& spec) { open(table, true)->createIndex(spec); }

  // Declaration order matters: DM1 is built on session, and destruction runs backwards, so DM1
  // goes first, then the session, then the folder.
  TempFolder dir;
  db::Session session;
  TDM1 DM1;
  const std::vector<std::string> tables{"bankvh.DB", "TypMas.DB", "bankfz.DB", "bankjd.DB"};
};

TEST_F(IndexRebuildTest, LeavesTheProgramsIndexSetAndEveryRow) {
  std::map<std::string, std::vector<std::vector<pdx::Row>>> before;
  for (const std::string& t : tables) before[t] = rowsByEveryIndex(t);
  // Opened so that the rebuild has live cursors to close; the checks below expect them inactive
  // afterwards.
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table5.open();

  bazsazidade(DM1);

  EXPECT_FALSE(DM1.Database1.isOpen()) << "the connection stays closed";
  EXPECT_FALSE(DM1.Table3.active());
  EXPECT_FALSE(DM1.Table5.active());
  for (const std::string& t : tables) {
    SCOPED_TRACE(t);
    EXPECT_EQ(shapes(t), wanted(t));
    EXPECT_EQ(open(t)->size(), before[t][0].size());
    // Compared position by position, so this also needs the table to list its indexes in the same
    // order as before the rebuild.
    EXPECT_EQ(rowsByEveryIndex(t), before[t]) << "the demo folder already had the set: same orders";
  }
  // The cursors work on the rebuilt indexes.
  DM1.Table3.setIndexName("IPSTV");
  DM1.Table3.open();
  EXPECT_TRUE(DM1.Table3.findKey({1.0, 1.0, 2.0, 2.0}));
}

TEST_F(IndexRebuildTest, TwiceIsOnce) {
  bazsazidade(DM1);
  std::map<std::string, std::vector<IndexShape>> once;
  std::map<std::string, std::vector<std::vector<pdx::Row>>> onceRows;
  // The state after the first run is the yardstick here, so the two runs are compared with each
  // other, not with the set.
  for (const std::string& t : tables) {
    once[t] = shapes(t);
    onceRows[t] = rowsByEveryIndex(t);
  }
  bazsazidade(DM1);
  for (const std::string& t : tables) {
    EXPECT_EQ(shapes(t), once[t]) << t;
    EXPECT_EQ(rowsByEveryIndex(t), onceRows[t]) << t;
  }
}

TEST_F(IndexRebuildTest, MissingIndexesComeBackForeignOnesGo) {
  open("bankvh.DB", true)->dropIndex("IPT");
  open("bankjd.DB", true)->dropIndex("IDXJD1");
  {
    // The block ends this writable handle before addIndex opens the table for writing again.
    auto fz = open("bankfz.DB", true);
    for (const pdx::IndexInfo& i : fz->indexes()) fz->dropIndex(i.name);
  }
  addIndex("bankfz.DB", {"MyOwn", {"Faza", "Ertefa"}, true, true});
  addIndex("bankvh.DB", {"Ertefa", {"Ertefa"}, false, true});  // case-sensitive, named by its field
  addIndex("TypMas.DB", {"ByCase", {"Type"}, true, true});
  // Bank1.DB is not the rebuild's: its hand-made index stays.
  addIndex("Bank1.DB", {"ByName", {"NAME"}, true, true});

  bazsazidade(DM1);

  for (const std::string& t : tables) EXPECT_EQ(shapes(t), wanted(t)) << t;
  EXPECT_EQ(shapes("Bank1.DB").size(), 1u);
}

TEST_F(IndexRebuildTest, ATableHeldByAnotherWriterStopsItBeforeAnyChange) {
  addIndex("bankvh.DB", {"MyOwn", {"Ertefa"}, true, true});
  // bankjd.DB comes after bankvh.DB in the rebuild order. Were each table checked only when its
  // turn came, bankvh.DB would already have lost MyOwn by the time this writer was noticed. The
  // handle is kept until after the call, so waiting for the lock does not help.
  auto held = open("bankjd.DB", /*writable=*/true);
  try {
    bazsazidade(DM1);
    FAIL() << "the rebuild ran over a table held open elsewhere";
  } catch (const IndexRebuildError& e) {
    EXPECT_EQ(e.table(), "bankjd.DB");
    EXPECT_TRUE(e.rebuilt().empty());
    EXPECT_NE(std::string(e.what()).find("bankjd.DB"), std::string::npos) << e.what();
  }
  held.reset();
  // Six is the five indexes the table had plus MyOwn, so the hand-made one was not dropped.
  EXPECT_EQ(shapes("bankvh.DB").size(), 6u) << "nothing changed";
  bazsazidade(DM1);
  EXPECT_EQ(shapes("bankvh.DB"), wanted("bankvh.DB"));
}

TEST_F(IndexRebuildTest, ADamagedTableStopsItWithTheTablesBeforeRebuilt) {
  addIndex("bankvh.DB", {"MyOwn", {"Ertefa"}, true, true});
  addIndex("bankjd.DB", {"MyOwn", {"Masa1"}, true, true});
  // Taken with MyOwn in it: bankjd.DB comes after the damaged table, so even an index that a
  // rebuild would drop must still be there.
  const auto jdIndexes = shapes("bankjd.DB");
  {
    // Opening for both reading and writing does not truncate, so only the first 64 bytes are
    // overwritten and the file keeps its length. The block closes the stream, which flushes the
    // damage to disk before the rebuild.
    std::fstream f(path("bankfz.DB"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    const char junk[64] = {};
    f.write(junk, sizeof junk);
  }
  try {
    bazsazidade(DM1);
    FAIL() << "a damaged table went unnoticed";
  } catch (const IndexRebuildError& e) {
    EXPECT_EQ(e.table(), "bankfz.DB");
    // The order is bankvh.DB, TypMas.DB, bankfz.DB, so exactly two tables are finished when the
    // third fails.
    EXPECT_EQ(e.rebuilt(), (std::vector<std::string>{"bankvh.DB", "TypMas.DB"}));
  }
  EXPECT_EQ(shapes("bankvh.DB"), wanted("bankvh.DB"));
  EXPECT_EQ(shapes("TypMas.DB"), wanted("TypMas.DB"));
  EXPECT_EQ(shapes("bankjd.DB"), jdIndexes) << "tables after the damaged one are left as they were";
}

// The index files of TABLE in the folder, upper case, sorted.
std::vector<std::string> indexFilesOf(const fs::path& folder, const std::string& stem) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = pdx::upperAscii(e.path().filename().string());
    const std::string ext = pdx::upperAscii(e.path().extension().string());
    // The extension includes its dot, so a length of 4 means three characters after it: ".XG0"
    // passes with 'X' at position 1, while ".DB" has length 3 and is left out before ext[1] is
    // compared.
    if (pdx::upperAscii(e.path().stem().string()) == pdx::upperAscii(stem) && ext.size() == 4 &&
        (ext[1] == 'X' || ext[1] == 'Y'))
      out.push_back(name);
  }
  // A directory iterator gives no fixed order, and the lists from before and after are compared as
  // wholes.
  std::sort(out.begin(), out.end());
  return out;
}

// A damaged index file is replaced by the rebuild, not left beside the new ones.
TEST_F(IndexRebuildTest, ADamagedIndexFileIsReplacedNotKeptBeside) {
  bazsazidade(DM1);
  const std::vector<std::string> sound = indexFilesOf(dir.path(), "bankvh");
  std::string damaged;
  // The names end in a three-character extension, so "BANKVH.XG0" yields "XG" from position 7.
  for (const std::string& f : sound)
    if (f.size() > 3 && f.substr(f.size() - 3, 2) == "XG") damaged = f;
  ASSERT_FALSE(damaged.empty()) << "bankvh has a composite index file";
  for (const auto& e : fs::directory_iterator(dir.path())) {
    // damaged is in upper case while the name on disk may not be, so the names are folded for the
    // comparison and the file is opened by its real path.
    if (pdx::upperAscii(e.path().filename().string()) != damaged) continue;
    std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(200, '\x7f');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  bazsazidade(DM1);
  // The same list of names means that no replacement was written under a new name next to the
  // damaged file.
  EXPECT_EQ(indexFilesOf(dir.path(), "bankvh"), sound);
  EXPECT_EQ(shapes("bankvh.DB"), wanted("bankvh.DB"));
  auto table = open("bankvh.DB");
  // Matching definitions do not show that an index has entries, so each one is also walked.
  for (const pdx::IndexInfo& i : table->indexes()) EXPECT_FALSE(table->scan(i.name).empty()) << i.name;
}

TEST_F(IndexRebuildTest, AMissingTableIsNamed) {
  fs::remove(path("TypMas.DB"));
  try {
    bazsazidade(DM1);
    FAIL();
  } catch (const IndexRebuildError& e) {
    EXPECT_EQ(e.table(), "TypMas.DB");
  }
}

// Every secondary index of the shipped schemas is made again, the equipment table's
// included, so a folder missing any index the windows open by can be repaired.
TEST_F(IndexRebuildTest, EveryIndexOfTheSchemasComesBack) {
  open("Tajhizat.DB", true)->dropIndex("ISp");
  open("faza.DB", true)->dropIndex("IFaza");
  open("word.DB", true)->dropIndex("idxprs");

  bazsazidade(DM1);

  // Counts the comparisons, so that the test cannot pass by finding no schema with indexes.
  std::size_t checked = 0;
  for (const TableSource& schema : dataFolderTables()) {
    if (schema.indexes.empty()) continue;
    SCOPED_TRACE(schema.fileName);
    const std::vector<IndexShape> have = shapes(schema.fileName);
    auto t = open(schema.fileName);
    for (const pdx::IndexSpec& spec : schema.indexes) {
      // Unlike wanted(), this takes the case flag from the schema, and the search below accepts
      // further indexes beside the expected one.
      IndexShape want{db::lowerAscii(spec.name), {}, spec.caseInsensitive};
      for (const std::string& f : spec.fields) want.fields.push_back(t->fieldIndex(f));
      EXPECT_NE(std::find(have.begin(), have.end(), want), have.end()) << spec.name;
      ++checked;
    }
  }
  EXPECT_GE(checked, 18u) << "the schemas name the indexes of seven tables";
}

// Another writer that finishes within the lock wait is waited for, not refused.
TEST_F(IndexRebuildTest, WaitsForAWriterThatFinishes) {
  open("bankvh.DB", true)->dropIndex("IPT");
  // Takes just the write lock, without waiting for it. The thread below gives it up after 700 ms,
  // which has to stay under the rebuild's lock wait.
  auto held = pdx::lockTableForWriting(pdx::Env::real(), path("bankjd.DB"), 0);
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    held.reset();
  });
  // The macro catches an exception, so join() is reached even when the rebuild fails; destroying a
  // thread that is still joinable would end the whole test program.
  EXPECT_NO_THROW(bazsazidade(DM1));
  release.join();
  EXPECT_EQ(shapes("bankvh.DB"), wanted("bankvh.DB"));
}

}  // namespace
}  // namespace store
