// Checks of index files against their table when a table is read: a secondary index
// whose entries are not the table's records, to the byte, is stale; a sound big table
// (tree counts beyond one word) reads without warnings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

std::string readShared(const std::string& relative) {
  std::ifstream in(test::referenceFolder() + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int word(const std::string& file, std::size_t at) {
  return static_cast<unsigned char>(file[at]) | (static_cast<unsigned char>(file[at + 1]) << 8);
}

// The sample table C (keyed, three records) with its index on field A.
class IndexEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    GARMA_NEEDS_REFERENCE();
    for (const char* name : {"C.DB", "C.PX", "C.X02", "C.Y02"})
      env.writeFile(std::string("/t/") + name, readShared(std::string("bde-samples/joins/") + name), true);
    x = env.readFile("/t/C.X02");
    recordSize = static_cast<std::size_t>(word(x, 0));
    headerSize = static_cast<std::size_t>(word(x, 2));
  }
  std::size_t entryAt(std::size_t i) const { return headerSize + 6 + i * recordSize; }
  bool staleWith(const std::string& changedX) {
    env.writeFile("/t/C.X02", changedX, true);
    ReadDetails details;
    const TableImage image = readTable(env, "/t/C.DB", {}, &details);
    EXPECT_EQ(image.records.size(), 3u);
    EXPECT_EQ(image.indexes.size(), 1u);
    return !image.indexes.empty() && image.indexes[0].stale;
  }

  MemoryEnv env;
  std::string x;
  std::size_t recordSize = 0, headerSize = 0;
};

TEST_F(IndexEntries, EveryByteOfTheLastEntryCounts) {
  ASSERT_FALSE(staleWith(x));
  // The indexed value, the key and the block hint: each byte, in the entry the table
  // reads last.
  for (std::size_t b = 0; b < recordSize; ++b) {
    std::string changed = x;
    changed[entryAt(2) + b] ^= 0x04;
    EXPECT_TRUE(staleWith(changed)) << "byte " << b;
  }
}

TEST_F(IndexEntries, AnEntryRepeatedInPlaceOfAnotherIsStale) {
  std::string changed = x;
  changed.replace(entryAt(1), recordSize, x.substr(entryAt(0), recordSize));  // counts still agree
  EXPECT_TRUE(staleWith(changed));
}

TEST(BigTableIndexes, CountsBeyondOneWordAreNotMistakenForDamage) {
  // 2 KiB blocks of six-byte records: a level-2 entry of the primary index sums
  // 204 blocks of 340 records, more than a word holds; the writer stores 65535.
  MemoryEnv env;
  TableSchema schema;
  schema.fields = {{"K", FieldType::Long, 0}, {"V", FieldType::Short, 0}};
  schema.keyFields = 1;
  CreateOptions c;
  c.env = &env;
  Table::create("/d/big.DB", schema, c);
  {
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    auto t = Table::open("/d/big.DB", o);
    Transaction tx(&env);
    tx.join(*t);
    for (std::int64_t i = 0; i < 70000; ++i) t->insert({Value{i}, Value{std::int64_t{i % 1000}}});
    t->createIndex({"ByV", {"V"}});
    tx.commit();
  }
  ReadDetails details;
  const TableImage image = readTable(env, "/d/big.DB", {}, &details);
  EXPECT_EQ(image.records.size(), 70000u);
  EXPECT_TRUE(details.warnings.empty()) << details.warnings.front();
  ASSERT_EQ(image.indexes.size(), 1u);
  EXPECT_FALSE(image.indexes[0].stale);
  int pxLevels = 0;
  for (const FileFacts& f : details.files) {
    if (f.fileName.find(".PX") != std::string::npos) pxLevels = f.indexLevels;
  }
  EXPECT_EQ(pxLevels, 2);  // so a level-2 entry sums more than 65535 records
}

}  // namespace
}  // namespace pdx
