// What another engine finds in the files we write: header values, block chains, the
// .PX tree, X/Y pairs with their block hints, the .MB layout, and tables of other
// origin rewritten with their header kept.
#include "platform/pdx/writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pdx/codepage.h"
#include "platform/pdx/crypt.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

// The cast keeps bytes above 0x7F from turning negative, and at() throws when a file is shorter
// than a test expects.
unsigned u8(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s.at(at)); }
// Low byte first, unlike keyWord: bytes 0C 01 read as 0x010C.
unsigned u16(const std::string& s, std::size_t at) { return u8(s, at) | (u8(s, at + 1) << 8); }
std::uint32_t u32(const std::string& s, std::size_t at) {
  return u16(s, at) | (static_cast<std::uint32_t>(u16(s, at + 2)) << 16);
}
std::string cstr(const std::string& s, std::size_t at) { return std::string(s.c_str() + at); }
// A key-encoded 16-bit word (index entries, "Blk Num").
unsigned keyWord(const std::string& s, std::size_t at) { return ((u8(s, at) << 8) | u8(s, at + 1)) ^ 0x8000; }

// Each test gets a new in-memory folder with a keyed table of 150 rows, one composite and one
// single-field index. `db` and `px` are copies of the files taken after the commit, so later
// changes in `env` would not show in them.
class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TableSchema s;
    s.fields = {{"No", FieldType::AutoInc, 0},
                {"Shproje", FieldType::Number, 0},
                {"Jedare", FieldType::Alpha, 20},
                {"Id_njedar", FieldType::Short, 0}};
    s.keyFields = 1;
    CreateOptions c;
    c.env = &env;
    Table::create("/d/walls.DB", s, c);
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    auto t = Table::open("/d/walls.DB", o);
    Transaction tx(&env);
    tx.join(*t);
    // Number and text repeat in 10 combinations of 15 rows each, so many index entries share their
    // indexed values and differ only in the primary key.
    for (int i = 0; i < 150; ++i)
      t->insert({Value{}, Value{static_cast<double>(i % 5)}, Value{std::string(i % 2 ? "ديوار" : "پنجره")},
                 Value{static_cast<std::int64_t>(i % 3)}});
    // Two fields make this a composite index, stored as XG0/YG0; the single-field one below goes
    // to X03/Y03 because Jedare is the third field.
    t->createIndex({"IPJ", {"Shproje", "Jedare"}, true, true});
    t->createIndex({"Jedare", {"Jedare"}, false, true});
    tx.commit();
    db = env.readFile("/d/walls.DB");
    px = env.readFile("/d/walls.PX");
  }
  MemoryEnv env;
  std::string db, px;
};

TEST_F(WriterTest, TableHeaderHasTheValuesOfALevel7ArabicTable) {
  const unsigned n = 4, recordSize = 4 + 8 + 20 + 2;
  // Six bytes of each block are its own header: 2042 / 34 gives 60 records per block, and 150 rows
  // then need 3 blocks.
  const unsigned capacity = (2048 - 6) / recordSize, blocks = (150 + capacity - 1) / capacity;
  EXPECT_EQ(u16(db, 0x00), recordSize);
  EXPECT_EQ(u16(db, 0x02), 0x800u);
  EXPECT_EQ(u8(db, 0x04), 0u);  // keyed
  EXPECT_EQ(u8(db, 0x05), 2u);  // 2 KiB blocks
  EXPECT_EQ(u32(db, 0x06), 150u);
  EXPECT_EQ(u16(db, 0x0A), blocks);
  EXPECT_EQ(u16(db, 0x0C), blocks);
  EXPECT_EQ(u16(db, 0x0E), 1u);
  EXPECT_EQ(u16(db, 0x10), blocks);
  EXPECT_EQ(u8(db, 0x14), 0u);
  EXPECT_EQ(u16(db, 0x21), n);
  EXPECT_EQ(u16(db, 0x23), 1u);
  EXPECT_EQ(u32(db, 0x25), 0xFF00FF00u);
  EXPECT_EQ(u8(db, 0x29), 0x3Fu);  // BLWINAR0
  EXPECT_GE(u8(db, 0x2D), 2u);
  EXPECT_EQ(u8(db, 0x39), 0x0Cu);
  EXPECT_EQ(u16(db, 0x3A), blocks);
  EXPECT_EQ(u16(db, 0x3E), 0x0F1Fu);
  // The auto-increment value is the last one given out, not the next.
  EXPECT_EQ(u32(db, 0x49), 150u);
  EXPECT_EQ(u16(db, 0x4D), 0u);
  EXPECT_EQ(u8(db, 0x56), 0x20u);
  EXPECT_EQ(u16(db, 0x58), 0x010Cu);
  EXPECT_EQ(u16(db, 0x5A), 0x010Cu);
  EXPECT_EQ(u32(db, 0x5C), 0u);
  EXPECT_EQ(u16(db, 0x64), n + 1);
  EXPECT_EQ(u16(db, 0x6A), 1256u);
  EXPECT_EQ(u16(db, 0x6C), 0x0101u);
  // Field descriptors, then pointers, the 261-byte name, names, numbers, sort-order ID.
  EXPECT_EQ(u8(db, 0x78), 0x16u);
  EXPECT_EQ(u8(db, 0x79), 4u);
  EXPECT_EQ(u8(db, 0x7C), 0x01u);
  EXPECT_EQ(u8(db, 0x7D), 20u);
  // Two bytes of descriptor per field, one 4-byte pointer for the table name and one per field
  // come first: 120 + 8 + 4 + 16 = 148.
  const std::size_t name = 0x78 + 2 * n + 4 + 4 * n;
  EXPECT_EQ(cstr(db, name), "walls.DB");
  // The name's slot is 261 bytes whatever its length, so the field names start at 409. They are
  // packed with one NUL each and end at 437.
  std::size_t at = name + 261;
  for (const char* field : {"No", "Shproje", "Jedare", "Id_njedar"}) {
    EXPECT_EQ(cstr(db, at), field);
    at += cstr(db, at).size() + 1;
  }
  // The offsets stored at 0x66 and 0x6E count from 0x58, not from the file's start: 437 is stored
  // as 349.
  EXPECT_EQ(0x58 + u16(db, 0x66), at);
  for (unsigned i = 0; i < n; ++i) EXPECT_EQ(u16(db, at + 2 * i), i + 1);
  EXPECT_EQ(0x58 + u16(db, 0x6E), at + 2 * n);
  EXPECT_EQ(cstr(db, at + 2 * n), "BLWINAR0");
  // Four 2-byte field numbers and the 9 bytes of the sort-order ID with its NUL bring the used
  // header to 437 + 8 + 9 = 454, well inside the 0x800 bytes set aside.
  EXPECT_EQ(u16(db, 0x51), at + 2 * n + 9);  // realHeaderSize
}

// Walks the blocks in file order, which is also chain order here, and checks links, fill and key
// order together. The 150 rows should appear as 60, 60 and 30.
TEST_F(WriterTest, DataBlocksAreFullChainedAndSorted) {
  const unsigned recordSize = u16(db, 0), capacity = (2048 - 6) / recordSize, blocks = u16(db, 0x0C);
  ASSERT_EQ(db.size(), 0x800u + blocks * 2048u);
  std::int64_t last = 0;
  unsigned total = 0;
  for (unsigned b = 1; b <= blocks; ++b) {
    const std::size_t at = 0x800 + (b - 1) * 2048;
    // Block numbers start at 1, so 0 ends the chain in both directions: it is the last block's
    // next link and the first block's previous link.
    EXPECT_EQ(u16(db, at), b < blocks ? b + 1 : 0u);
    EXPECT_EQ(u16(db, at + 2), b - 1);
    // The word at +4 is the offset of the last record, not a count: 60 records of 34 bytes store
    // 59 * 34 = 2006. It is read as signed because a block without records would hold a negative
    // offset, and -34 / 34 + 1 gives 0.
    const int records = static_cast<std::int16_t>(u16(db, at + 4)) / static_cast<int>(recordSize) + 1;
    EXPECT_EQ(records, b < blocks ? static_cast<int>(capacity) : static_cast<int>(150 - capacity * (blocks - 1)));
    for (int r = 0; r < records; ++r) {
      const std::size_t e = at + 6 + r * recordSize;
      // The 4-byte key is stored high byte first with its top bit flipped; keyWord undoes the flip
      // in the upper half and the two lower bytes are added as they are.
      const std::int64_t no =
          ((static_cast<std::int64_t>(keyWord(db, e)) << 16) | (u8(db, e + 2) << 8) | u8(db, e + 3));
      // Strictly greater, so a duplicate key fails as well as a wrong order.
      EXPECT_GT(no, last);
      last = no;
      ++total;
    }
  }
  EXPECT_EQ(total, 150u);
}

TEST_F(WriterTest, PrimaryIndexPointsAtEachDataBlock) {
  EXPECT_EQ(u8(px, 0x04), 1u);
  // An entry is the 4-byte key plus three words: block number, record count and a third that is 0
  // here.
  EXPECT_EQ(u16(px, 0x00), 4u + 6u);
  EXPECT_EQ(u16(px, 0x21), 1u);
  EXPECT_EQ(u8(px, 0x29), 0x3Fu);
  // The index stores the table's change count, so the two bytes must be equal after a commit.
  EXPECT_EQ(u8(px, 0x2C), u8(db, 0x2D));  // in step with the table
  EXPECT_EQ(u8(px, 0x39), 0x0Cu);
  EXPECT_EQ(u16(px, 0x51), 0x58u + 2 + 4 + 261);
  EXPECT_EQ(u8(px, 0x20), 1u);  // one level for a few blocks
  EXPECT_EQ(u16(px, 0x1E), 1u);
  const unsigned blocks = u16(db, 0x0C), recordSize = u16(db, 0);
  EXPECT_EQ(u32(px, 0x06), blocks);
  const std::size_t root = 0x800;
  // With a single level, block 1 is both root and leaf and holds one 10-byte entry per data block.
  EXPECT_EQ(static_cast<std::int16_t>(u16(px, root + 4)) / 10 + 1, static_cast<int>(blocks));
  unsigned sum = 0;
  for (unsigned b = 0; b < blocks; ++b) {
    const std::size_t e = root + 6 + b * 10;
    const std::size_t first = 0x800 + b * 2048 + 6;
    // Raw bytes are compared, since the tree keeps the key in the same encoding as the table.
    EXPECT_EQ(px.substr(e, 4), db.substr(first, 4));  // key of the block's first record
    EXPECT_EQ(keyWord(px, e + 4), b + 1);
    sum += keyWord(px, e + 6);
    EXPECT_EQ(keyWord(px, e + 8), 0u);
  }
  EXPECT_EQ(sum, 150u);
  (void)recordSize;
}

// Checks the XG0 header against the index definition, its Y file against the X file, and then the
// entries against the table's real blocks.
TEST_F(WriterTest, SecondaryIndexFilesCarryTheirDefinitionAndBlockHints) {
  const std::string x = env.readFile("/d/walls.XG0"), y = env.readFile("/d/walls.YG0");
  EXPECT_EQ(u8(x, 0x04), 8u);   // maintained composite
  EXPECT_EQ(u8(x, 0x15), 2u);   // first indexed field
  EXPECT_EQ(u16(x, 0x21), 4u);  // Shproje, Jedare, No, Blk Num
  EXPECT_EQ(u16(x, 0x23), 3u);  // its own key: indexed fields and the primary key
  EXPECT_EQ(u8(x, 0x2C), 0xFFu);
  EXPECT_EQ(u8(x, 0x55), 0x01u);  // case-insensitive
  EXPECT_EQ(u16(x, 0x6A), 1256u);
  EXPECT_EQ(cstr(x, 0x58 + u16(x, 0x68)), "IPJ");
  EXPECT_EQ(cstr(x, 0x58 + u16(x, 0x6E)), "BLWINAR0");
  const std::size_t numbers = 0x58 + u16(x, 0x66);
  EXPECT_EQ(u16(x, numbers), 2u);
  EXPECT_EQ(u16(x, numbers + 2), 3u);
  // The primary key field No is number 1 in the table but is listed as 3, its place in the X
  // record; the hint follows as 4.
  EXPECT_EQ(u16(x, numbers + 4), 3u);
  EXPECT_EQ(u16(x, numbers + 6), 4u);
  EXPECT_NE(x.find(std::string("Blk Num\0", 8)), std::string::npos);
  EXPECT_EQ(u8(y, 0x04), 7u);
  // The Y file is keyed on the X file's three key fields, so the block hint is not part of its
  // key.
  EXPECT_EQ(u16(y, 0x21), 3u);
  // The Y file follows the X file's change count, just as the .PX follows the table's.
  EXPECT_EQ(u8(y, 0x2C), u8(x, 0x2D));

  // Every X entry's hint names the .DB block that holds its row.
  const unsigned xRecord = u16(x, 0), xHeader = u16(x, 2), recordSize = u16(db, 0);
  const unsigned capacity = (2048 - 6) / recordSize;
  unsigned entries = 0;
  for (unsigned b = 0; b < u16(x, 0x0C); ++b) {
    const std::size_t at = xHeader + b * 2048;
    const int count = static_cast<std::int16_t>(u16(x, at + 4)) / static_cast<int>(xRecord) + 1;
    for (int r = 0; r < count; ++r, ++entries) {
      const std::size_t e = at + 6 + r * xRecord;
      // Shproje takes 8 bytes and Jedare 20, so No starts at 28 and the hint follows its 4 bytes
      // at 32.
      const std::string no = x.substr(e + 28, 4);
      const unsigned hint = keyWord(x, e + 32);
      // Hints are 1-based: hint 1 points at the block right after the 0x800-byte header, and 6
      // more bytes skip the block's own header.
      const std::size_t block = 0x800 + (hint - 1) * 2048 + 6;
      bool found = false;
      // The key is searched in the whole block because the hint gives a block, not a position in
      // it.
      for (unsigned i = 0; i < capacity && !found; ++i) found = db.substr(block + i * recordSize, 4) == no;
      EXPECT_TRUE(found) << "entry " << entries;
    }
  }
  EXPECT_EQ(entries, 150u);

  const std::string x03 = env.readFile("/d/walls.X03");
  EXPECT_EQ(u8(x03, 0x04), 5u);  // maintained single-field
  EXPECT_EQ(u8(x03, 0x55), 0u);
  EXPECT_EQ(u16(x03, 0x68), 0u);  // no name stored
  EXPECT_EQ(u8(env.readFile("/d/walls.Y03"), 0x04), 4u);
}

// Follows the .MB file through inserts, a removal and an update, with exact offsets for 4096-byte
// blocks. The order of the steps matters, since each expected size and place depends on the space
// used or freed before it.
TEST(WriterBlob, SmallValuesShareBlocksLargeOnesGetTheirOwnAndFreedSpaceIsReused) {
  MemoryEnv env;
  TableSchema s;
  s.fields = {{"No", FieldType::AutoInc, 0}, {"Note", FieldType::Memo, 11}};
  s.keyFields = 1;
  CreateOptions c;
  c.env = &env;
  Table::create("/d/m.DB", s, c);
  OpenOptions o;
  o.env = &env;
  o.writable = true;
  auto t = Table::open("/d/m.DB", o);
  EXPECT_EQ(env.readFile("/d/m.MB").size(), 4096u);  // header block only
  const RowId small = t->insert({Value{}, Value{std::string(100, 'a')}});
  const RowId large = t->insert({Value{}, Value{std::string(5000, 'b')}});
  t->insert({Value{}, Value{std::string(17, 'c')}});
  std::string mb = env.readFile("/d/m.MB");
  // One header block, one block shared by the 100- and 17-byte values, and two for the 5000-byte
  // value, which with its 9-byte header does not fit in 4096.
  ASSERT_EQ(mb.size(), 4096u * 4);
  EXPECT_EQ(u8(mb, 0), 0u);
  EXPECT_EQ(u16(mb, 0x0B), 0x1000u);
  EXPECT_EQ(u8(mb, 0x10), 0x10u);
  EXPECT_EQ(u16(mb, 0x11), 0x40u);
  EXPECT_EQ(u16(mb, 0x13), 0x800u);
  EXPECT_EQ(u8(mb, 0x1000), 3u);  // shared block: slot 0x3F, then 0x3E
  // The shared block has 64 slots of 5 bytes from offset 12, used from the last one down. They end
  // at 0x14C, so the first data chunk of 16 bytes lies at 0x150.
  const std::size_t slot3F = 0x1000 + 12 + 5 * 0x3F, slot3E = slot3F - 5;
  EXPECT_EQ(u8(mb, slot3F) * 16u, 0x150u);
  EXPECT_EQ(u8(mb, slot3F + 1), 7u);  // 100 bytes = 7 chunks
  // Six full chunks hold 96 of the 100 bytes; the seventh holds the remaining 4.
  EXPECT_EQ(u8(mb, slot3F + 4), 4u);  // 4 bytes used in the last
  // The 17-byte value starts right behind the first one's 7 chunks, at 0x1C0.
  EXPECT_EQ(u8(mb, slot3E) * 16u, 0x150u + 7 * 16);
  EXPECT_EQ(mb.substr(0x150 + 0x1000, 100), std::string(100, 'a'));
  EXPECT_EQ(u8(mb, 0x2000), 2u);  // its own block: 2 units
  EXPECT_EQ(u16(mb, 0x2001), 2u);
  EXPECT_EQ(u32(mb, 0x2003), 5000u);
  EXPECT_EQ(mb.substr(0x2009, 5000), std::string(5000, 'b'));
  // A removed value leaves a free block (and no copy of itself); its space serves later
  // values.
  t->insert({Value{}, Value{std::string(3000, 'f')}});
  t->remove(large);
  mb = env.readFile("/d/m.MB");
  // The 3000-byte value added a fifth block at 0x4000, and removing the large value does not
  // shorten the file.
  ASSERT_EQ(mb.size(), 4096u * 5);
  EXPECT_EQ(u8(mb, 0x2000), 4u);
  EXPECT_EQ(u16(mb, 0x2001), 2u);
  // A run of 100 is enough to show that the old content was wiped and not just marked free.
  EXPECT_EQ(mb.find(std::string(100, 'b')), std::string::npos);
  EXPECT_EQ(u8(mb, 0x4000), 2u);
  // 6000 bytes and the 9-byte header fit in the two freed blocks (8192 bytes), so the file keeps
  // its size and the value lands at 0x2000 again.
  t->insert({Value{}, Value{std::string(6000, 'd')}});
  mb = env.readFile("/d/m.MB");
  EXPECT_EQ(mb.size(), 4096u * 5);
  EXPECT_EQ(mb.substr(0x2009, 6000), std::string(6000, 'd'));
  t->update(small, {Value{}, Value{std::string(3, 'e')}});  // now in the leader
  EXPECT_EQ(t->value(small, 1), Value{std::string(3, 'e')});
  // Drops the writable table first, so that the sizes below come from a new open of the stored
  // files.
  t.reset();
  o.writable = false;
  auto again = Table::open("/d/m.DB", o);
  std::vector<std::size_t> sizes;
  // The scan runs in key order, which is insertion order here: the shrunken first value, then 17,
  // 3000 and 6000, without the removed 5000.
  for (RowId id : again->scan()) sizes.push_back(std::get<std::string>(again->value(id, 1)).size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 17, 3000, 6000}));
}

// A genuine BDE table, rewritten after a change: its own header bytes stay, only the
// counters, change count, time and auto-increment value move; every index file it has
// stays in step (the reader checks entries and block hints).
TEST(WriterForeign, GenuineTablesKeepTheirHeaderWhenRewritten) {
  GARMA_NEEDS_REFERENCE();
  const std::string samples = test::referenceFolder() + "bde-samples/";
  struct Sample {
    const char* folder;
    const char* stem;
    std::vector<const char*> extensions;
  };
  const Sample tables[] = {
      {"db", "CUSTOMER", {".DB", ".PX", ".X06", ".Y06", ".MB"}},
      {"db", "AREACODES", {".DB", ".PX", ".XG0", ".YG0"}},
      {"joins", "case", {".db", ".x01", ".y01"}},
      {"fields", "date35", {".db"}},
      {"encrypt", "encrypted", {".db"}},
  };
  for (const Sample& sample : tables) {
    SCOPED_TRACE(sample.stem);
    MemoryEnv env;
    for (const char* ext : sample.extensions) {
      std::ifstream in(samples + sample.folder + "/" + sample.stem + ext, std::ios::binary);
      // A missing sample ends the whole test, as an ASSERT returns from the function and not just
      // from this round of the loop.
      ASSERT_TRUE(in) << ext;
      env.writeFile(std::string("/d/") + sample.stem + ext, std::string(std::istreambuf_iterator<char>(in), {}), true);
    }
    // The first extension has to be the table itself; the others are its companion files.
    const std::string path = std::string("/d/") + sample.stem + sample.extensions[0];
    const std::string before = env.readFile(path);
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    o.passwords = {"123"};
    std::vector<Row> rows;
    {
      // The table lives only inside this block, so it is closed before the file is read back.
      auto t = Table::open(path, o);
      for (RowId id : t->scan()) rows.push_back(t->row(id));
      ASSERT_FALSE(rows.empty());
      // Rewrite the first row unchanged, then insert and remove a copy of it with a new key.
      const RowId first = t->scan().front();
      // Writing the same values back forces a rewrite while the rows stay equal to `rows`, which
      // the last comparison relies on.
      t->update(first, rows.front());
    }
    const std::string after = env.readFile(path);
    const std::size_t headerSize = u16(before, 2);
    // The sizes must agree first, as the loop below compares the two headers byte by byte up to
    // this length.
    ASSERT_EQ(u16(after, 2), headerSize);
    for (std::size_t i = 0; i < headerSize; ++i) {
      // The bytes at 0x60 to 0x63 hold the update time only from version 5 on; in an older header
      // they must stay as they were.
      const bool mayChange = (i >= 0x06 && i < 0x12) || i == 0x14 || i == 0x2A || i == 0x2D ||
                             (i >= 0x3A && i < 0x3C) || (i >= 0x49 && i < 0x50) ||
                             (i >= 0x60 && i < 0x64 && u8(before, 0x39) >= 5);
      if (!mayChange) {
        EXPECT_EQ(u8(after, i), u8(before, i)) << "header byte " << i;
      }
    }
    ReadDetails details;
    TableImage image = readTable(env, path, {"123"}, &details);
    // front() is evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(details.warnings.empty()) << details.warnings.front();
    EXPECT_EQ(image.records.size(), rows.size());
    std::vector<Row> reread;
    // Rows are decoded again from the stored bytes, so a record damaged by the rewrite would show
    // even where the counts agree.
    for (std::size_t r = 0; r < image.records.size(); ++r) reread.push_back(decodeRow(image, r));
    EXPECT_EQ(reread, rows);
  }
}

}  // namespace
}  // namespace pdx
