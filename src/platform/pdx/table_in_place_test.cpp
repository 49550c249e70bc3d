// Tables committed in place: a change of values in no key or index writes the .DB
// alone (its changed blocks, three syncs), other changes the files they touch; after
// every one-row commit the files are a valid table that pxlib reads with the values
// we wrote and that our reader finds with its indexes in agreement; two writers on
// real files changing the same row in turn never lose each other's change, however
// close together (a write in place keeps the file's identity, so its stamp must
// still change).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

#if __has_include(<paradox.h>)
extern "C" {
#include <paradox.h>
}
#define GARMA_TEST_PXLIB 1
#endif

namespace pdx {
namespace {

namespace fs = std::filesystem;

class InPlace {
 public:
  InPlace() : was_(blockCommits()) { setBlockCommits(true); }
  ~InPlace() { setBlockCommits(was_); }
  InPlace(const InPlace&) = delete;
  InPlace& operator=(const InPlace&) = delete;

 private:
  bool was_;
};

TableSchema wallSchema() {
  TableSchema s;
  s.fields = {{"No", FieldType::AutoInc, 0},
              {"Space", FieldType::Number, 0},
              {"Kind", FieldType::Alpha, 12},
              {"Area", FieldType::Number, 0},
              {"Note", FieldType::Alpha, 30}};
  s.keyFields = 1;
  return s;
}

Row wall(int i) {
  const int space = i / 10;  // ten walls a space: a whole number on purpose
  return {Value{}, Value{static_cast<double>(space)}, Value{std::string(i % 2 ? "window" : "wall")}, Value{10.0 + i},
          Value{std::string("note ") + std::to_string(i)}};
}

void fill(const std::string& path, Env* env, int rows) {
  CreateOptions c;
  c.env = env;
  Table::create(path, wallSchema(), c);
  OpenOptions o;
  o.writable = true;
  o.env = env;
  auto t = Table::open(path, o);
  Transaction txn(env);
  txn.join(*t);
  for (int i = 0; i < rows; ++i) t->insert(wall(i));
  t->createIndex({"BySpace", {"Space", "Kind"}, true, true});
  txn.commit();
}

TEST(TableInPlace, AChangeOfValuesInNoIndexWritesTheDbAloneWithThreeSyncs) {
  InPlace on;
  MemoryEnv memory;
  fill("/d/W.DB", &memory, 500);
  memory.syncAll();
  const std::vector<std::string> before = memory.paths();
  std::vector<std::string> untouched;
  for (const auto& p : before)
    if (p != "/d/W.DB") untouched.push_back(memory.readFile(p));

  FaultyEnv env(memory);
  OpenOptions o;
  o.writable = true;
  o.env = &env;
  o.holdLock = false;
  auto t = Table::open("/d/W.DB", o);
  const RowId id = t->scan()[250];
  Row r = t->row(id);
  r[3] = Value{99.5};
  env.arm(0, FaultyEnv::Action::Fail);
  t->update(id, r);

  int syncs = 0, writes = 0;
  std::string log;
  for (const auto& step : env.log()) {
    log += "  " + step + "\n";
    if (step.rfind("sync", 0) == 0) ++syncs;
    if (step.rfind("write at", 0) == 0) {
      ++writes;
      EXPECT_NE(step.find("/d/W.DB"), std::string::npos) << log;
    }
    EXPECT_EQ(step.rfind("rename", 0), std::string::npos) << log;
  }
  EXPECT_EQ(syncs, 3) << log;   // the record, its name, the .DB
  EXPECT_LE(writes, 2) << log;  // the header's block, the row's block
  // Every other file (the .PX, the index's X and Y files) is byte for byte as it was.
  std::size_t k = 0;
  for (const auto& p : before)
    if (p != "/d/W.DB") {
      EXPECT_EQ(memory.readFile(p), untouched[k++]) << p << " changed";
    }

  OpenOptions reading;
  reading.env = &memory;
  auto again = Table::open("/d/W.DB", reading);
  EXPECT_EQ(again->row(again->scan()[250])[3], Value{99.5});
}

// The blocks a change of values commits in place (only the header and the changed
// rows' blocks, from the second commit of an open table on) are byte for byte what the
// whole file would hold, the update time aside; plain and encrypted tables.
TEST(TableInPlace, BlocksWrittenAloneAreTheBytesOfTheWholeFile) {
  for (const std::string password : {"", "secret"}) {
    SCOPED_TRACE(password.empty() ? "plain" : "encrypted");
    MemoryEnv env;
    for (const char* folder : {"/whole", "/place"}) {
      CreateOptions c;
      c.env = &env;
      c.password = password;
      Table::create(std::string(folder) + "/W.DB", wallSchema(), c);
      OpenOptions o;
      o.writable = true;
      o.env = &env;
      o.passwords = {password};
      auto t = Table::open(std::string(folder) + "/W.DB", o);
      Transaction txn(&env);
      txn.join(*t);
      for (int i = 0; i < 700; ++i) t->insert(wall(i));
      txn.commit();
    }
    OpenOptions o;
    o.writable = true;
    o.env = &env;
    o.passwords = {password};
    auto whole = Table::open("/whole/W.DB", o);
    auto place = Table::open("/place/W.DB", o);
    // Rows by position: the first, one in the middle twice, two in one block, the last.
    const std::vector<std::vector<std::size_t>> commits = {{5}, {0}, {350}, {351, 352, 350}, {699}, {698, 0}};
    for (std::size_t c = 0; c < commits.size(); ++c) {
      for (auto [table, inPlace] : {std::pair{whole.get(), false}, std::pair{place.get(), true}}) {
        const bool was = blockCommits();
        setBlockCommits(inPlace);
        Transaction txn(&env);
        txn.join(*table);
        for (std::size_t at : commits[c]) {
          const RowId id = table->scan()[at];
          Row r = table->row(id);
          r[3] = Value{1000.0 + static_cast<double>(c * 10 + at)};
          r[4] = Value{std::string("commit ") + std::to_string(c)};
          table->update(id, r);
        }
        txn.commit();
        setBlockCommits(was);
      }
      std::string a = env.readFile("/whole/W.DB"), b = env.readFile("/place/W.DB");
      ASSERT_EQ(a.size(), b.size()) << "commit " << c;
      ASSERT_GE(a.size(), 0x64u);
      a.replace(0x60, 4, 4, '\0');  // the update time
      b.replace(0x60, 4, 4, '\0');
      EXPECT_TRUE(a == b) << "commit " << c << ": the .DB written in blocks differs from the whole file";
    }
    // Both read back as the same rows.
    OpenOptions reading;
    reading.env = &env;
    reading.passwords = {password};
    auto x = Table::open("/whole/W.DB", reading), y = Table::open("/place/W.DB", reading);
    ASSERT_EQ(x->size(), y->size());
    for (std::size_t i = 0; i < x->size(); ++i) EXPECT_EQ(x->row(x->scan()[i]), y->row(y->scan()[i])) << i;
  }
}

#ifdef GARMA_TEST_PXLIB
void quiet(pxdoc_t*, int, const char*, void*) {}

// pxlib's reading of the table with its .PX: the Area of every row, in file order.
std::vector<double> pxlibAreas(const std::string& db, const std::string& px, bool& indexRead) {
  std::vector<double> out;
  pxdoc_t* doc = PX_new3(quiet, nullptr, nullptr, nullptr, nullptr);
  pxdoc_t* index = PX_new3(quiet, nullptr, nullptr, nullptr, nullptr);
  indexRead = false;
  if (PX_open_file(doc, db.c_str()) >= 0) {
    indexRead = PX_open_file(index, px.c_str()) >= 0 && PX_read_primary_index(index) >= 0 &&
                PX_add_primary_index(doc, index) >= 0;
    const int n = PX_get_num_fields(doc);
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
      pxval_t** v = PX_retrieve_record(doc, r);
      if (!v) break;
      out.push_back(v[3]->isnull ? -1 : v[3]->value.dval);
      for (int f = 0; f < n; ++f) {
        if (v[f]->type == pxfAlpha && !v[f]->isnull && v[f]->value.str.val) doc->free(doc, v[f]->value.str.val);
        doc->free(doc, v[f]);
      }
      doc->free(doc, v);
    }
    PX_close(doc);
    PX_close(index);
  }
  PX_delete(doc);
  PX_delete(index);
  return out;
}

TEST(TableInPlace, EveryOneRowCommitLeavesATablePxlibAndOurReaderAgreeOn) {
  InPlace on;
  const fs::path dir = fs::temp_directory_path() / ("pdx-in-place-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "W.DB").string();
  fill(path, nullptr, 400);
  OpenOptions o;
  o.writable = true;
  o.holdLock = false;
  auto t = Table::open(path, o);
  // Each a commit of its own: a value in no index, an indexed value, a new row, a
  // removed row, a key's row in the middle.
  const std::vector<std::function<void()>> changes = {
      [&] {
        const RowId id = t->scan()[17];
        Row r = t->row(id);
        r[3] = Value{1234.5};
        t->update(id, r);
      },
      [&] {
        const RowId id = t->scan()[200];
        Row r = t->row(id);
        r[1] = Value{-7.0};
        t->update(id, r);
      },
      [&] { t->insert(wall(1000)); },
      [&] { t->remove(t->scan()[3]); },
      [&] {
        const RowId id = t->scan()[100];
        Row r = t->row(id);
        r[4] = Value{std::string("changed in place")};
        r[3] = Value{0.25};
        t->update(id, r);
      },
  };
  for (std::size_t c = 0; c < changes.size(); ++c) {
    SCOPED_TRACE("change " + std::to_string(c));
    changes[c]();
    std::vector<double> ours;
    for (RowId id : t->scan()) ours.push_back(std::get<double>(t->row(id)[3]));
    bool indexRead = false;
    EXPECT_EQ(pxlibAreas(path, (dir / "W.PX").string(), indexRead), ours);
    EXPECT_TRUE(indexRead);
    ReadDetails details;
    const TableImage image = readTable(Env::real(), path, {}, &details);
    EXPECT_EQ(image.records.size(), ours.size());
    ASSERT_EQ(image.indexes.size(), 1u);
    EXPECT_FALSE(image.indexes[0].stale) << (details.warnings.empty() ? "" : details.warnings.front());
    auto reread = Table::open(path);
    EXPECT_EQ(reread->lookup("BySpace", {Value{-7.0}}).size(), c >= 1 ? 1u : 0u);
  }
  t.reset();
  fs::remove_all(dir);
}
#endif

TEST(TableInPlace, TwoWritersChangingOneRowInTurnNeverLoseAChange) {
  InPlace on;
  const fs::path dir = fs::temp_directory_path() / ("pdx-in-place-turns-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "W.DB").string();
  fill(path, nullptr, 50);
  OpenOptions o;
  o.writable = true;
  o.holdLock = false;
  auto a = Table::open(path, o);
  auto b = Table::open(path, o);
  // Each adds one to the same row's Area, as fast as it can: the rows keep their size,
  // so only the stamp tells a writer the other one committed.
  for (int turn = 0; turn < 200; ++turn) {
    Table& w = turn % 2 ? *b : *a;
    Transaction txn;
    txn.join(w);  // refreshes when the other committed
    const RowId id = w.scan()[7];
    Row r = w.row(id);
    r[3] = Value{std::get<double>(r[3]) + 1};
    w.update(id, r);
    txn.commit();
  }
  auto check = Table::open(path);
  EXPECT_EQ(check->row(check->scan()[7])[3], Value{17.0 + 200});
  a.reset();
  b.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pdx
