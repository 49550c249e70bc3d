// The reader on the pxlib-made samples (exact contents known from their manifest), on
// genuine blobs, secondary indexes and passwords, and on file names in any case.
#include "platform/pdx/reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pdx/crypt.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

// Runs readTable on sample files and checks the TableImage and ReadDetails it fills, decoding
// values with decodeRow and decodeValue. Tests of sound files read them in place through
// Env::real(). Tests that need damage, a missing companion file or other file names copy the
// samples into folder /t of a MemoryEnv and change the copies, so the shared files stay as they
// are. GARMA_NEEDS_REFERENCE has to come before the first access to a shared file.
const std::string kShared = test::referenceFolder();

std::string readShared(const std::string& relative) {
  // Binary mode keeps the bytes from being translated. A file that cannot be opened is recorded as
  // a failure and yields an empty string; the test goes on.
  std::ifstream in(kShared + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies shared files into a memory Env folder /t, optionally under other names.
void copyIn(MemoryEnv& env, const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  // Each pair is the name in the shared folder, then the name under /t.
  for (const auto& [from, to] : files) env.writeFile("/t/" + to, readShared(folder + "/" + from), true);
}

// Returns the kind of the Error that f throws. When f throws nothing, the failure is recorded and
// IO is just a filler, which no test here expects. Exceptions of other types pass through to
// gtest.
ErrorKind kindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no error";
  return ErrorKind::IO;
}

// Makes a real std::string for a Value; a bare literal is a pointer, which could convert to the
// bool alternative instead.
std::string text(const char* s) { return s; }

TEST(ReaderSamples, KeyedTableAsInManifest) {
  GARMA_NEEDS_REFERENCE();
  const std::string path = kShared + "paradox-samples/keyed.db";
  ReadDetails details;
  TableImage image = readTable(Env::real(), path, {}, &details);
  EXPECT_EQ(image.path, path);
  // The streamed part is evaluated only on failure, so warnings[0] is not touched when the list is
  // empty.
  EXPECT_TRUE(details.warnings.empty()) << details.warnings[0];
  ASSERT_EQ(details.files.size(), 2u);  // the .DB, then its .PX
  EXPECT_EQ(details.files[0].blocks, 1);
  EXPECT_EQ(details.files[1].fileName, kShared + "paradox-samples/keyed.px");
  EXPECT_EQ(details.files[1].fileType, 1);
  // The table has a single data block, so its primary index needs one entry and one level.
  EXPECT_EQ(details.files[1].records, 1);
  EXPECT_EQ(details.files[1].indexLevels, 1);
  EXPECT_EQ(image.info.fileVersionId, 12);
  EXPECT_EQ(image.info.fileType, 0);
  EXPECT_EQ(image.info.blockSize, 2048);
  // The sum of the field sizes listed below: 4 + 20 + 8 + 2 + 1.
  EXPECT_EQ(image.info.recordSize, 35);
  EXPECT_EQ(image.info.headerSize, 2048);
  EXPECT_EQ(image.info.codePage, 1256);
  EXPECT_EQ(image.info.sortOrder, 0x62);
  EXPECT_EQ(image.info.sortOrderId, "ANSIINTL");
  EXPECT_FALSE(image.info.encrypted);
  // The last number given out, that of record 5, not the next one.
  EXPECT_EQ(image.info.autoIncrement, 5);
  EXPECT_EQ(image.keyFields, 1);
  EXPECT_EQ(image.header.size(), 2048u);
  const std::vector<FieldDef> fields = {{"No", FieldType::AutoInc, 4},
                                        {"Name", FieldType::Alpha, 20},
                                        {"Amount", FieldType::Number, 8},
                                        {"Qty", FieldType::Short, 2},
                                        {"Ok", FieldType::Logical, 1}};
  ASSERT_EQ(image.fields.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(image.fields[i].name, fields[i].name);
    EXPECT_EQ(image.fields[i].type, fields[i].type);
    EXPECT_EQ(image.fields[i].size, fields[i].size);
  }
  // Record 3 holds nothing but its number and record 4 holds zeros: an empty field must come out
  // as null, and a stored 0 must not.
  const std::vector<Row> rows = {
      {std::int64_t{1}, text("تهران"), 1234.5, std::int64_t{7}, true},
      {std::int64_t{2}, text("پنجره"), -0.75, std::int64_t{-2}, false},
      {std::int64_t{3}, Value{}, Value{}, Value{}, Value{}},
      {std::int64_t{4}, text("Latin text"), 0.0, std::int64_t{0}, true},
      {std::int64_t{5}, text("مي\u200Cخواهيد"), -1e10, std::int64_t{32767}, false},
  };
  ASSERT_EQ(image.records.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(decodeRow(image, r), rows[r]) << r;
  // The image keeps records as stored, and only decodeRow converts them. Name starts after the 4
  // bytes of No: nine characters in code page 1256, where 9D is the zero-width non-joiner U+200C,
  // then eleven zero bytes to fill 20.
  EXPECT_EQ(image.records[4].substr(4, 20), "\xE3\xED\x9D\xCE\xE6\xC7\xE5\xED\xCF" + std::string(11, '\0'));
}

TEST(ReaderSamples, UnkeyedTableWithOtherTypes) {
  GARMA_NEEDS_REFERENCE();
  TableImage image = readTable(Env::real(), kShared + "paradox-samples/plain.db", {});
  // An unkeyed table has file type 2, where the keyed one above has 0.
  EXPECT_EQ(image.info.fileType, 2);
  EXPECT_EQ(image.keyFields, 0);
  EXPECT_EQ(image.info.autoIncrement, 0);
  ASSERT_EQ(image.records.size(), 3u);
  // Dates are day numbers, times are milliseconds of the day, and a timestamp joins the two:
  // 738965 * 86400000 + 49530000 = 63846625530000.
  EXPECT_EQ(decodeRow(image, 0), (Row{std::int64_t{100000}, 19.99, std::int64_t{738965}, std::int64_t{49530000},
                                      63846625530000.0, text("ABCDEFGHIJ")}));
  EXPECT_EQ(decodeRow(image, 1), (Row{std::int64_t{-7}, -250.0, Value{}, Value{}, Value{}, text("تهران")}));
  // Six default Values, all null: a record with no field filled in.
  EXPECT_EQ(decodeRow(image, 2), Row(6));
}

TEST(ReaderSamples, MemoTableWithBlobFile) {
  GARMA_NEEDS_REFERENCE();
  TableImage image = readTable(Env::real(), kShared + "paradox-samples/memo.db", {});
  ASSERT_EQ(image.records.size(), 4u);
  std::string letters, digits;
  while (letters.size() < 100) letters += "abcdefghijklmnopqrstuvwxyz";
  while (digits.size() < 2100) digits += "0123456789";
  // Four alphabets make 104 letters, so they are cut to 100; 210 runs of ten digits make exactly
  // 2100 and need no cut.
  letters.resize(100);
  EXPECT_EQ(decodeValue(image, 0, 1), Value(text("short")));
  EXPECT_EQ(decodeValue(image, 1, 1), Value(letters));
  EXPECT_EQ(decodeValue(image, 2, 1), Value(digits));
  EXPECT_TRUE(isNull(decodeValue(image, 3, 1)));
  // Blobs outside the leader are in the image by their locators, whole.
  ASSERT_EQ(image.blobs.size(), 2u);
  // Records 1 and 2 account for both entries. "short" fits in the record's leader and the last
  // memo is null, so neither has a blob here.
  EXPECT_EQ(image.blobs.at(0x103F), letters);
  EXPECT_EQ(image.blobs.at(0x20FF), digits);
}

TEST(ReaderPassword, ProtectedTableNeedsItsPassword) {
  GARMA_NEEDS_REFERENCE();
  const std::string path = kShared + "paradox-samples/secret.db";
  EXPECT_EQ(kindOf([&] { readTable(Env::real(), path, {}); }), ErrorKind::Password);
  // The second password differs from the right one only in its last digit.
  EXPECT_EQ(kindOf([&] { readTable(Env::real(), path, {"123", "72631"}); }), ErrorKind::Password);
  try {
    readTable(Env::real(), path, {"wrong"});
  } catch (const Error& e) {
    // The message has to name the table, so that a caller opening several can tell which one was
    // refused.
    EXPECT_NE(std::string(e.what()).find("secret.db"), std::string::npos) << e.what();
  }
  // The passwords are tried as a list: a wrong one in front must not keep the right one from being
  // found.
  TableImage image = readTable(Env::real(), path, {"123", "72630"});
  EXPECT_TRUE(image.info.encrypted);
  EXPECT_EQ(image.cipherKey, 0x94F07958u);
  ASSERT_EQ(image.records.size(), 3u);
  EXPECT_EQ(decodeRow(image, 0), (Row{std::int64_t{1}, text("تهران"), 72.5}));
  EXPECT_EQ(decodeRow(image, 1), (Row{std::int64_t{2}, text("پنجره"), -3.0}));
  EXPECT_EQ(decodeRow(image, 2), (Row{std::int64_t{3}, text("open"), Value{}}));
  // Records are kept decrypted.
  EXPECT_EQ(image.records[2].substr(0, 8), std::string("\x80\x00\x00\x03open", 8));
}

TEST(ReaderPassword, GenuineProtectedTables) {
  GARMA_NEEDS_REFERENCE();
  struct Case {
    const char* file;
    int version;
    std::vector<Row> rows;
  };
  // The key is an integer in the first table and a Number in the second. Values of different
  // alternatives are never equal, so 1 and 1.0 cannot stand in for each other.
  const Case cases[] = {
      {"encrypted.db",
       11,
       {{std::int64_t{1}, text("Value 1")},
        {std::int64_t{2}, text("Value 2")},
        {std::int64_t{3}, text("Value 3")},
        {std::int64_t{4}, text("Last one")}}},
      {"encrypted35.db", 4, {{1.0, text("Test 1")}, {2.0, text("Test2")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = kShared + "bde-samples/encrypt/" + c.file;
    EXPECT_EQ(kindOf([&] { readTable(Env::real(), path, {}); }), ErrorKind::Password);
    EXPECT_EQ(kindOf([&] { readTable(Env::real(), path, {"124"}); }), ErrorKind::Password);
    TableImage image = readTable(Env::real(), path, {"123"});
    EXPECT_EQ(image.info.fileVersionId, c.version);
    // Both files share a password and give the same key although their versions differ, so the key
    // does not depend on the file version.
    EXPECT_EQ(image.cipherKey, 0x0A25E09Au);
    ASSERT_EQ(image.records.size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(decodeRow(image, r), c.rows[r]);
  }
  // The encrypted .MB of a protected memo table.
  TableImage memo = readTable(Env::real(), kShared + "bde-samples/encrypt/encryptedmemo.db", {"123"});
  auto body = std::get<std::string>(decodeValue(memo, 0, 0));
  EXPECT_EQ(body.size(), 55855u);
  // rfind with position 0 can match only at the very start. The length alone would not show that
  // the blob was decrypted properly; readable text does.
  EXPECT_EQ(body.rfind(" The PARADOX File Structure", 0), 0u);
  EXPECT_EQ(std::get<std::string>(decodeValue(memo, 1, 0)).size(), 494832u);
}

// A BMP file states its own length at bytes 2-5: an independent check of the graphic blobs.
std::uint32_t bmpLength(const Bytes& b) {
  // Low byte first: 36 10 00 00 gives 0x1036 = 4150. The top byte is widened before the shift,
  // since a byte of 0x80 or more would not fit an int there. The data must have at least six
  // bytes, which the caller asserts.
  return b.data[2] | (b.data[3] << 8) | (b.data[4] << 16) | (static_cast<std::uint32_t>(b.data[5]) << 24);
}

TEST(ReaderBlobs, GenuineBlobFiles) {
  GARMA_NEEDS_REFERENCE();
  TableImage customers = readTable(Env::real(), kShared + "bde-samples/db/CUSTOMER.DB", {});
  const int comments = 8;
  // Fails clearly if the column number is off, before any value is decoded.
  ASSERT_EQ(customers.fields[comments].type, FieldType::Memo);
  EXPECT_EQ(decodeValue(customers, 0, comments), Value(text("Small comment (less 100 symbols)")));  // leader only
  const std::pair<int, std::size_t> lengths[] = {{1, 518}, {2, 318}, {3, 56864}, {4, 426}};         // slots and a block
  for (auto [record, length] : lengths)
    EXPECT_EQ(std::get<std::string>(decodeValue(customers, record, comments)).size(), length) << record;
  EXPECT_EQ(std::get<std::string>(decodeValue(customers, 3, comments)).rfind(" The PARADOX File Structure", 0), 0u);
  EXPECT_TRUE(isNull(decodeValue(customers, 5, comments)));

  for (const char* table : {"graphic.db", "graphic240.db"}) {
    TableImage graphics = readTable(Env::real(), kShared + "bde-samples/fields/" + table, {});
    // Without this an empty table would pass, because the loop below would check nothing.
    ASSERT_FALSE(graphics.records.empty());
    for (std::size_t r = 0; r < graphics.records.size(); ++r) {
      Bytes picture = std::get<Bytes>(decodeValue(graphics, r, 1));
      ASSERT_GT(picture.data.size(), 6u);
      EXPECT_EQ(picture.data[0], 'B');
      EXPECT_EQ(picture.data[1], 'M');
      // A blob that is cut short or read too far disagrees with the length written inside the
      // picture.
      EXPECT_EQ(bmpLength(picture), picture.data.size()) << table << " " << r;
    }
  }
  TableImage ole = readTable(Env::real(), kShared + "bde-samples/fields/ole.db", {});
  EXPECT_EQ(std::get<Bytes>(decodeValue(ole, 0, 1)).data.size(), 365928u);
  TableImage fmemo = readTable(Env::real(), kShared + "bde-samples/fields/fmemo.db", {});
  // A formatted memo decodes to a string, as a plain memo does, while graphics and OLE objects
  // decode to Bytes.
  EXPECT_EQ(std::get<std::string>(decodeValue(fmemo, 1, 1)).size(), 740u);
}

TEST(ReaderIndexes, SecondaryIndexesAreRecognised) {
  GARMA_NEEDS_REFERENCE();
  struct Expected {
    const char* table;
    const char* name;
    std::vector<int> fields;
    const char* fileName;
    bool caseInsensitive, maintained, descending, stale;
  };
  // Field positions count from zero, while the digits in these single-field extensions count from
  // one: C.X02 is on field {1} and fk3.x03 on {2}. The composite, case-insensitive and descending
  // indexes here have XG0 instead.
  const Expected cases[] = {
      {"db/CUSTOMER.DB", "City", {5}, "CUSTOMER.X06", false, true, false, false},
      {"db/AREACODES.DB", "ste", {1}, "AREACODES.XG0", true, true, false, false},
      {"joins/C.DB", "A", {1}, "C.X02", false, true, false, false},
      {"joins/fk4.db", "reference", {1, 3}, "fk4.XG0", false, true, false, false},
      {"joins/indexed.db", "Descending", {0}, "indexed.xg0", true, false, true, false},
      {"joins/fk3.db", "FK2", {2}, "fk3.x03", false, true, false, false},
      // A non-maintained index not brought up to date after a row was added.
      {"joins/case.db", "C", {0}, "case.x01", false, false, false, true},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.table);
    ReadDetails details;
    TableImage image = readTable(Env::real(), kShared + "bde-samples/" + e.table, {}, &details);
    ASSERT_GE(image.indexes.size(), 1u);
    // Only the first index of each table is compared with its case; the second one of C.DB is
    // checked after the loop.
    const SecondaryIndex& index = image.indexes[0];
    EXPECT_EQ(index.info.name, e.name);
    EXPECT_EQ(index.info.fields, e.fields);
    EXPECT_EQ(index.info.fileName, e.fileName);
    EXPECT_EQ(index.info.caseInsensitive, e.caseInsensitive);
    EXPECT_EQ(index.info.maintained, e.maintained);
    EXPECT_EQ(index.info.descending, e.descending);
    EXPECT_FALSE(index.info.unique);
    EXPECT_EQ(index.stale, e.stale);
    EXPECT_EQ(static_cast<int>(index.xHeader.size()), 2048);
    // Works both ways: a stale index must leave a warning, and a sound table must leave none.
    EXPECT_EQ(details.warnings.empty(), !e.stale);
  }
  TableImage c = readTable(Env::real(), kShared + "bde-samples/joins/C.DB", {});
  ASSERT_EQ(c.indexes.size(), 2u);
  EXPECT_EQ(c.indexes[1].info.name, "B");
  EXPECT_EQ(c.indexes[1].info.fields, std::vector<int>{2});
}

class StaleIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    GARMA_NEEDS_REFERENCE();
    // Only the X02 pair is copied, though C has a second index on B; stale() counts on finding
    // exactly one.
    copyIn(env, "bde-samples/joins", {{"C.DB", "C.DB"}, {"C.PX", "C.PX"}, {"C.X02", "C.X02"}, {"C.Y02", "C.Y02"}});
  }
  // Reads the table again from env, so a test makes its change first and calls this after.
  // Whatever is wrong with the index, the three records must still come back. If no index is
  // listed, the failed count is already recorded and the result is false. The details stay in the
  // fixture for checks of the warnings.
  bool stale() {
    TableImage image = readTable(env, "/t/C.DB", {}, &details);
    EXPECT_EQ(image.records.size(), 3u);  // the table itself always reads whole
    EXPECT_EQ(image.indexes.size(), 1u);
    return !image.indexes.empty() && image.indexes[0].stale;
  }
  void patch(const std::string& file, std::size_t at, const std::string& bytes) {
    std::string data = env.readFile(file);
    // Overwrites in place: as long as the range lies inside the file, its length does not change.
    data.replace(at, bytes.size(), bytes);
    env.writeFile(file, data, true);
  }
  MemoryEnv env;
  ReadDetails details;
};

// The baseline for the tests below: without it, their stale results could come from the copied
// files and not from the change each test makes.
TEST_F(StaleIndex, SoundPairIsNotStale) { EXPECT_FALSE(stale()); }

TEST_F(StaleIndex, MissingTreeFile) {
  // The index can still be described from its X file alone, so it stays in the list, marked stale.
  env.remove("/t/C.Y02");
  EXPECT_TRUE(stale());
  ASSERT_FALSE(details.warnings.empty());
  EXPECT_NE(details.warnings[0].find("C.Y02"), std::string::npos);
}

TEST_F(StaleIndex, RecordCountDisagrees) {
  // Offset 6 holds the record count, four bytes with the low one first. It becomes 2 while the
  // table has 3 records.
  patch("/t/C.X02", 6, std::string("\x02\x00\x00\x00", 4));
  EXPECT_TRUE(stale());
}

TEST_F(StaleIndex, EntryValueDisagrees) {
  std::string x = env.readFile("/t/C.X02");
  // The entries start after the 2048-byte header and the 6 bytes at the head of the block; + 1 is
  // the second byte of the first entry. One flipped bit is enough.
  x[2048 + 6 + 1] ^= 0x01;  // first entry's indexed value
  env.writeFile("/t/C.X02", x, true);
  EXPECT_TRUE(stale());
}

TEST_F(StaleIndex, BlockHintDisagrees) {
  std::string x = env.readFile("/t/C.X02");
  // The indexed value and the key fill bytes 0 to 7 of the entry and the hint follows, so 9 is its
  // second byte.
  x[2048 + 6 + 9] ^= 0x02;  // "Blk Num" of the first entry, after the indexed field and the key
  env.writeFile("/t/C.X02", x, true);
  EXPECT_TRUE(stale());
}

TEST_F(StaleIndex, FieldsAfterTheKeyAreNotTheBlockHint) {
  // The field descriptors start at 0x78 with two bytes each, type and size, so + 4 is the third
  // field. A logical takes one byte, which makes the record 8 + 1 = 9 bytes long. The reader must
  // not take such a field for a block number.
  patch("/t/C.X02", 0x78 + 4, std::string("\x09\x01", 2));  // "Blk Num" made a logical
  patch("/t/C.X02", 0, std::string("\x09\x00", 2));         // and the record size to fit
  EXPECT_TRUE(stale());
}

TEST_F(StaleIndex, UnreadableIndexIsIgnoredNotFatal) {
  // With this type the file cannot be described as a secondary index at all, so it is left out of
  // the list instead of being marked stale.
  patch("/t/C.X02", 4, std::string("\x01", 1));  // file type of a primary index
  TableImage image = readTable(env, "/t/C.DB", {}, &details);
  EXPECT_TRUE(image.indexes.empty());
  // Exactly one warning: the .Y file left without its partner must not add another.
  ASSERT_EQ(details.warnings.size(), 1u);
  EXPECT_NE(details.warnings[0].find("C.X02"), std::string::npos);
}

TEST(ReaderFiles, NamesMatchWithoutRegardToCase) {
  GARMA_NEEDS_REFERENCE();
  MemoryEnv env;
  copyIn(env, "bde-samples/db",
         {{"CUSTOMER.DB", "customer.db"},
          {"CUSTOMER.MB", "Customer.Mb"},
          {"CUSTOMER.PX", "CUSTOMER.px"},
          {"CUSTOMER.X06", "customer.x06"},
          {"CUSTOMER.Y06", "CUSTOMER.Y06"}});
  ReadDetails details;
  TableImage image = readTable(env, "/t/CUSTOMER.DB", {}, &details);
  // The path holds the name as found in the folder, not as the caller wrote it; the index file
  // name below follows the same rule.
  EXPECT_EQ(image.path, "/t/customer.db");
  EXPECT_EQ(image.records.size(), 20u);
  // The .MB file was found under its changed name too: these are the four memos that go beyond
  // their leaders, in records 1 to 4.
  EXPECT_EQ(image.blobs.size(), 4u);
  ASSERT_EQ(image.indexes.size(), 1u);
  EXPECT_EQ(image.indexes[0].info.fileName, "customer.x06");
  EXPECT_FALSE(image.indexes[0].stale);
  EXPECT_TRUE(details.warnings.empty()) << details.warnings[0];
  // Ignoring case must not turn into finding something else: a table that is not there is still
  // NotFound.
  EXPECT_EQ(kindOf([&] { readTable(env, "/t/orders.db", {}); }), ErrorKind::NotFound);
}

TEST(ReaderFiles, MissingPrimaryIndexIsOnlyAWarning) {
  GARMA_NEEDS_REFERENCE();
  MemoryEnv env;
  copyIn(env, "bde-samples/db", {{"ORDERS.DB", "ORDERS.DB"}});
  ReadDetails details;
  TableImage image = readTable(env, "/t/ORDERS.DB", {}, &details);
  // The records come from the block chain of the .DB itself, so all of them are read without the
  // index.
  EXPECT_EQ(image.records.size(), 224u);
  ASSERT_EQ(details.warnings.size(), 1u);
  EXPECT_NE(details.warnings[0].find(".PX"), std::string::npos);
}

}  // namespace
}  // namespace pdx
