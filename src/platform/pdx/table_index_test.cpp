// Secondary indexes of a Table: ordered scans, lookups on leading fields, the X/Y files
// they live in, dropping and recreating, and indexes whose files went stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace pdx {
namespace {

Value num(double d) { return Value{d}; }
Value txt(const std::string& s) { return Value{s}; }

class TableIndexTest : public ::testing::TestWithParam<int> {
 protected:
  // GetParam(): primary key fields (1 = keyed by No, 0 = unkeyed).
  void SetUp() override {
    TableSchema s;
    s.fields = {{"No", FieldType::AutoInc, 0},
                {"Shproje", FieldType::Number, 0},
                {"Tabage", FieldType::Number, 0},
                {"Jedare", FieldType::Alpha, 12},
                {"Masa1", FieldType::Number, 0}};
    s.keyFields = GetParam();
    CreateOptions c;
    c.env = &env;
    c.blockSizeKiB = 1;  // several blocks with few rows
    Table::create(kPath, s, c);
    table = open();
    const char* kinds[] = {"ديوار", "پنجره", "Door", "door", "سقف", "كف"};
    Transaction t(&env);
    t.join(*table);
    for (int i = 0; i < 120; ++i)
      table->insert({Value{}, num(i % 4), num(i % 3 - 1), txt(kinds[(i * 5) % 6]), num(i * 1.5)});
    t.commit();
  }
  std::unique_ptr<Table> open(bool writable = true) {
    OpenOptions o;
    o.env = &env;
    o.writable = writable;
    return Table::open(kPath, o);
  }
  // The rows in TABLE's primary order, sorted by COMPARE (stable, so ties keep
  // primary order).
  std::vector<RowId> expectedOrder(const Table& t, const std::function<bool(const Row&, const Row&)>& less) {
    std::vector<RowId> ids = t.scan();
    std::stable_sort(ids.begin(), ids.end(), [&](RowId a, RowId b) { return less(t.row(a), t.row(b)); });
    return ids;
  }
  std::vector<std::string> warningsOnRead() {
    ReadDetails details;
    readTable(env, kPath, {}, &details);
    return details.warnings;
  }

  static constexpr const char* kPath = "/d/walls.DB";
  MemoryEnv env;
  std::unique_ptr<Table> table;
};

double d(const Value& v) { return std::get<double>(v); }

TEST_P(TableIndexTest, CompositeIndexScansInOrderAndLooksUpLeadingFields) {
  table->createIndex({"IPST", {"shproje", "TABAGE"}, true, true});
  auto byIndex = [](const Row& a, const Row& b) {
    return std::make_pair(d(a[1]), d(a[2])) < std::make_pair(d(b[1]), d(b[2]));
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "after create" : "after reopen");
    EXPECT_EQ(table->scan("ipst"), expectedOrder(*table, byIndex));
    for (double p = -1; p <= 4; ++p) {
      std::vector<RowId> expected;
      for (RowId id : table->scan("IPST"))
        if (d(table->value(id, 1)) == p) expected.push_back(id);
      EXPECT_EQ(table->lookup("IPST", {num(p)}), expected) << p;
      for (double f = -1; f <= 1; ++f) {
        std::vector<RowId> both;
        for (RowId id : expected)
          if (d(table->value(id, 2)) == f) both.push_back(id);
        EXPECT_EQ(table->lookup("IPST", {num(p), num(f)}), both);
        EXPECT_EQ(table->lookupFields({1, 2}, {num(p), num(f)}), both);
      }
    }
    table.reset();
    table = open();
  }
  ASSERT_EQ(table->indexes().size(), 1u);
  const IndexInfo info = table->indexes().front();
  EXPECT_EQ(info.name, "IPST");
  EXPECT_EQ(info.fields, (std::vector<int>{1, 2}));
  EXPECT_TRUE(info.caseInsensitive);
  EXPECT_EQ(info.maintained, GetParam() > 0);  // only keyed tables keep maintained indexes
  EXPECT_EQ(info.fileName, "walls.XG0");
  EXPECT_TRUE(env.exists("/d/walls.YG0"));
  EXPECT_TRUE(warningsOnRead().empty());
}

TEST_P(TableIndexTest, CaseRuleOfTheIndexDecidesOrderAndMatches) {
  table->createIndex({"IJed", {"Jedare"}, true, true});
  table->createIndex({"Jedare", {"Jedare"}, false, true});  // the field's own index
  const auto infos = table->indexes();
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[1].fileName, "walls.X04");
  EXPECT_EQ(table->lookup("IJED", {txt("DOOR")}).size(), 40u);  // "Door" and "door"
  EXPECT_EQ(table->lookup("Jedare", {txt("door")}).size(), 20u);
  EXPECT_EQ(table->lookup("Jedare", {txt("DOOR")}).size(), 0u);
  EXPECT_EQ(table->lookupFields({3}, {txt("Door")}).size(), 20u);
  EXPECT_TRUE(table->lookup("Jedare", {txt("a text longer than the field")}).empty());
  // Case-sensitive order is the code page's byte order: Latin before Persian, upper case
  // before lower case; the case-insensitive index mixes "Door" and "door".
  std::vector<std::string> seen;
  for (RowId id : table->scan("Jedare")) {
    std::string j = std::get<std::string>(table->value(id, 3));
    if (seen.empty() || seen.back() != j) seen.push_back(j);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Door", "door", "پنجره", "ديوار", "سقف", "كف"}));
  table.reset();
  table = open();
  EXPECT_EQ(table->lookup("ijed", {txt("dOOr")}).size(), 40u);
  EXPECT_TRUE(warningsOnRead().empty());
}

TEST_P(TableIndexTest, IndexesFollowEveryWriteAndTheirFilesAgree) {
  table->createIndex({"IPST", {"Shproje", "Tabage"}, true, true});
  std::vector<RowId> ids = table->scan();
  Transaction t(&env);
  t.join(*table);
  for (std::size_t i = 0; i < ids.size(); i += 3) table->remove(ids[i]);
  for (std::size_t i = 1; i < ids.size(); i += 9) table->update(ids[i], {Value{}, num(9), num(0), txt("x"), num(0)});
  for (int i = 0; i < 30; ++i) table->insert({Value{}, num(i % 11), num(1), txt("y"), num(0)});
  std::vector<RowId> nines;
  for (RowId id : table->scan())
    if (d(table->value(id, 1)) == 9 && d(table->value(id, 2)) == 0) nines.push_back(id);
  ASSERT_FALSE(nines.empty());
  std::vector<RowId> found = table->lookup("IPST", {num(9), num(0)});
  std::sort(found.begin(), found.end());
  std::sort(nines.begin(), nines.end());
  EXPECT_EQ(found, nines);  // kept in step before the commit
  t.commit();
  auto byIndex = [](const Row& a, const Row& b) {
    return std::make_pair(d(a[1]), d(a[2])) < std::make_pair(d(b[1]), d(b[2]));
  };
  EXPECT_EQ(table->scan("IPST"), expectedOrder(*table, byIndex));
  // The X file, read back, agrees with the table (the reader checks each entry and
  // the block hints) and is not reported stale.
  EXPECT_TRUE(warningsOnRead().empty());
  table.reset();
  table = open();
  EXPECT_EQ(table->scan("IPST"), expectedOrder(*table, byIndex));
}

TEST_P(TableIndexTest, DroppingAndRecreatingIndexes) {
  table->createIndex({"A", {"Shproje"}, true, true});
  table->createIndex({"B", {"Tabage"}, true, true});
  EXPECT_TRUE(env.exists("/d/walls.XG1"));
  table->dropIndex("a");
  EXPECT_FALSE(env.exists("/d/walls.XG0"));
  EXPECT_FALSE(env.exists("/d/walls.YG0"));
  EXPECT_THROW(table->lookup("A", {num(1)}), Error);
  table->createIndex({"C", {"Jedare", "Masa1"}, true, true});  // takes the free slot
  EXPECT_EQ(table->indexes().back().fileName, "walls.XG0");
  // Drop all and create again in one transaction, as an index rebuild does.
  {
    Transaction t(&env);
    t.join(*table);
    for (const IndexInfo& i : table->indexes()) table->dropIndex(i.name);
    table->createIndex({"C", {"Jedare", "Masa1"}, true, true});
    table->createIndex({"B", {"Tabage"}, true, true});
    t.commit();
  }
  table.reset();
  table = open();
  std::vector<std::string> names;
  for (const IndexInfo& i : table->indexes()) names.push_back(i.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(warningsOnRead().empty());
  std::vector<std::string> files = env.list("/d");
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& f) { return f.find(".XG") != std::string::npos; }),
            2);
}

TEST_P(TableIndexTest, RefusesBadIndexDefinitions) {
  table->createIndex({"IPST", {"Shproje"}, true, true});
  const IndexSpec bad[] = {
      {"ipst", {"Tabage"}, true, true},           // name taken (case does not matter)
      {"", {"Tabage"}, true, true},               // no name
      {"X", {}, true, true},                      // no fields
      {"X", {"Nothing"}, true, true},             // unknown field
      {"X", {"Tabage", "tabage"}, true, true},    // a field twice
      {"Tabage", {"Tabage"}, true, true},         // a field's name on a case-insensitive index
      {"Tabage", {"Tabage", "No"}, false, true},  // ... or on a composite one
  };
  for (const IndexSpec& spec : bad) {
    try {
      table->createIndex(spec);
      ADD_FAILURE() << spec.name;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument) << e.what();
    }
  }
  EXPECT_EQ(table->indexes().size(), 1u);
  EXPECT_THROW(table->dropIndex("none"), Error);
}

TEST_P(TableIndexTest, StaleIndexFilesNeverGiveWrongRowsAndAreRewritten) {
  table->createIndex({"IPST", {"Shproje", "Tabage"}, true, true});
  const std::vector<RowId> before = table->scan("IPST");
  std::vector<Row> expectedRows;
  for (RowId id : before) expectedRows.push_back(table->row(id));
  table.reset();
  // Another program changed an index entry behind our back.
  std::string x = env.readFile("/d/walls.XG0");
  const std::size_t headerSize = static_cast<unsigned char>(x[2]) | (static_cast<unsigned char>(x[3]) << 8);
  x[headerSize + 6] = static_cast<char>(x[headerSize + 6] ^ 0x40);
  env.writeFile("/d/walls.XG0", x, true);
  ASSERT_FALSE(warningsOnRead().empty());
  table = open();
  std::vector<Row> seen;
  for (RowId id : table->scan("IPST")) seen.push_back(table->row(id));
  EXPECT_EQ(seen, expectedRows);
  EXPECT_EQ(table->lookup("IPST", {num(2)}).size(), 30u);
  table->insert({Value{}, num(2), num(0), txt("z"), num(0)});  // the next commit rewrites it
  EXPECT_TRUE(warningsOnRead().empty());
}

INSTANTIATE_TEST_SUITE_P(KeyedAndUnkeyed, TableIndexTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "keyed" : "unkeyed"; });

}  // namespace
}  // namespace pdx
