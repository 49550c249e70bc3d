// The reader on damaged files: truncated, lying headers and counts, looping chains,
// broken blob files. Each either reads (a last block cut short reads as zeros) or fails
// with Error(Corrupt) naming the file; never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

// Checks that damage to a table or blob file ends in a clear error or a normal read. The tests
// take reference files, change or cut a copy in memory and store it with put in the fixture's
// MemoryEnv as /t/T.DB, with /t/T.MB beside it where blobs matter. Then attempt reads the table,
// decodes its rows and turns a thrown Error into a kind and a message, where an empty message
// means success. The env lasts for a whole test, so each step overwrites or removes what the step
// before it left there.
const std::string kShared = test::referenceFolder();

// EXPECT_TRUE does not stop the test, so a file that cannot be opened is reported and an empty
// string comes back.
std::string readShared(const std::string& relative) {
  std::ifstream in(kShared + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the low byte first, the order in which u16 of the header parser reads: 0x1000 is stored
// as 00 10. Both bytes must already lie inside s.
void put16(std::string& s, std::size_t at, int v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// The 32-bit counterpart, also low byte first: 6 becomes 06 00 00 00.
void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

class Damaged : public ::testing::Test {
 protected:
  void SetUp() override { GARMA_NEEDS_REFERENCE(); }
  // Reads /t/T.DB; returns the error's kind and message, or "" with kind IO when it read.
  std::pair<ErrorKind, std::string> attempt(const std::vector<std::string>& passwords = {}) {
    try {
      // The image stays in the fixture so that a test can look at its rows afterwards. When
      // readTable throws, the assignment does not happen and the image of an earlier attempt
      // remains, so check the message first.
      image = readTable(env, "/t/T.DB", passwords);
      // Decoding is part of the attempt: an Error from a bad field value is caught below just like
      // one from reading the blocks.
      for (std::size_t r = 0; r < image.records.size(); ++r) decodeRow(image, r);
      return {ErrorKind::IO, ""};
    } catch (const Error& e) {
      return {e.kind(), e.what()};
    }
  }
  // The file argument is the one the message must name, which need not be the table: a blob
  // failure names /t/T.MB although T.DB was being read. A read that succeeds fails here too, since
  // attempt then returns the kind IO.
  void expectCorrupt(const std::string& mention, const std::string& file = "/t/T.DB") {
    auto [kind, message] = attempt();
    EXPECT_EQ(kind, ErrorKind::Corrupt) << message;
    EXPECT_NE(message.find(file), std::string::npos) << message;
    EXPECT_NE(message.find(mention), std::string::npos) << message;
  }
  void put(const std::string& name, const std::string& data) { env.writeFile("/t/" + name, data, true); }
  MemoryEnv env;
  TableImage image;
};

TEST_F(Damaged, LastBlockCutShortAfterItsRecords) {
  // As in genuine files: the file stops after the last record, inside the last block.
  std::string db = readShared("paradox-samples/keyed.db");
  // The header takes 2048 bytes, the block head 6 and the five records 35 each, so the file ends
  // at byte 2229, exactly after the last record.
  put("T.DB", db.substr(0, 2048 + 6 + 5 * 35));
  auto [kind, message] = attempt();
  ASSERT_EQ(message, "");
  ASSERT_EQ(image.records.size(), 5u);
  // Row 4 is the last of the five, so this shows that the record next to the cut came through
  // whole.
  EXPECT_EQ(std::get<std::int64_t>(decodeValue(image, 4, 3)), 32767);
  // Cut inside the records: those records are missing, not empty.
  for (std::size_t length : {2048 + 6 + 5 * 35 - 1, 2048 + 6 + 2 * 35, 2048 + 3}) {
    put("T.DB", db.substr(0, length));
    expectCorrupt("the file ends inside the records");
  }
}

TEST_F(Damaged, EveryTruncationReadsOrFailsCleanly) {
  struct Family {
    const char* folder;
    const char* db;
    // Null for a table tested without a blob file.
    const char* mb;
  };
  const Family families[] = {{"paradox-samples", "memo.db", "memo.mb"},
                             {"bde-samples/db", "AREACODES.DB", nullptr},
                             {"bde-samples/db", "CUSTOMER.DB", "CUSTOMER.MB"}};
  for (const Family& f : families) {
    const std::string db = readShared(std::string(f.folder) + "/" + f.db);
    const std::string mb = f.mb ? readShared(std::string(f.folder) + "/" + f.mb) : "";
    // Lengths run 0, 7, 14 up to 2100, then 2501 and on in steps of 401. The start of the file is
    // cut finely, the rest coarsely to keep the number of reads down.
    for (std::size_t length = 0; length < db.size(); length += (length < 2100 ? 7 : 401)) {
      SCOPED_TRACE(std::string(f.db) + " cut at " + std::to_string(length));
      put("T.DB", db.substr(0, length));
      if (f.mb) put("T.MB", mb);
      auto [kind, message] = attempt();
      if (!message.empty()) {
        EXPECT_EQ(kind, ErrorKind::Corrupt) << message;
      }
    }
    // Now the other way round: the table is whole again and only the blob file is cut.
    if (f.mb) {
      put("T.DB", db);
      for (std::size_t length = 0; length < mb.size(); length += 997) {
        SCOPED_TRACE(std::string(f.mb) + " cut at " + std::to_string(length));
        put("T.MB", mb.substr(0, length));
        auto [kind, message] = attempt();
        if (!message.empty()) {
          EXPECT_EQ(kind, ErrorKind::Corrupt) << message;
        }
      }
      // The env is shared by the families, so a blob file left here would lie beside the next
      // family's table.
      env.remove("/t/T.MB");
    }
  }
}

TEST_F(Damaged, EveryHeaderByteFlippedReadsOrFailsCleanly) {
  for (const char* sample : {"paradox-samples/keyed.db", "bde-samples/fields/date35.db", "bde-samples/joins/fk4.db"}) {
    const std::string db = readShared(sample);
    const std::size_t headerBytes = 0x120;
    for (std::size_t at = 0; at < headerBytes; ++at) {
      // The masks flip the lowest bit, the highest bit and all eight bits, giving 3 * 288 = 864
      // reads for each sample.
      for (int mask : {0x01, 0x80, 0xFF}) {
        std::string bad = db;
        bad[at] = static_cast<char>(bad[at] ^ mask);
        put("T.DB", bad);
        auto [kind, message] = attempt();
        if (!message.empty()) {
          // Unlike a cut, a changed byte may also end in Unsupported or Password. IO or another
          // kind fails the test.
          EXPECT_TRUE(kind == ErrorKind::Corrupt || kind == ErrorKind::Unsupported || kind == ErrorKind::Password)
              << sample << " byte " << at << ": " << message;
        }
      }
    }
  }
}

TEST_F(Damaged, LyingHeaders) {
  const std::string keyed = readShared("paradox-samples/keyed.db");
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    // Text that the error must contain, which shows that the intended check caught the damage and
    // not just some check.
    const char* mention;
  };
  // The sound table has five records in the block at 2048. A count of 6 passes the capacity check
  // and fails after the chain is walked, 4 fails while records are added, and 0x7FFFFFFF fails
  // before readChain reserves memory. The size word 35 * 80 stands for 81 records, as it leaves
  // out one record. The last two cases change the fourth byte of the second record.
  const Case cases[] = {
      {"too short", [](std::string& s) { s.resize(40); }, "too short"},
      {"header larger than file",
       [](std::string& s) {
         // The header now claims 4096 bytes while the file is cut to 2304.
         put16(s, 0x02, 0x1000);
         s.resize(0x900);
       },
       "header"},
      {"record count too high", [](std::string& s) { put32(s, 0x06, 6); }, "records"},
      {"absurd record count", [](std::string& s) { put32(s, 0x06, 0x7FFFFFFF); }, "records"},
      {"record count too low", [](std::string& s) { put32(s, 0x06, 4); }, "records"},
      {"chain loops", [](std::string& s) { put16(s, 2048, 1); }, "loops"},
      {"chain leaves the file", [](std::string& s) { put16(s, 2048, 40); }, "beyond the end"},
      {"first block beyond the file", [](std::string& s) { put16(s, 0x0E, 9); }, "beyond the end"},
      {"block claims too many records", [](std::string& s) { put16(s, 2048 + 4, 35 * 80); }, "more than fit"},
      {"unknown block size", [](std::string& s) { s[0x05] = 5; }, "block size"},
      {"unknown field type", [](std::string& s) { s[0x78] = 0x07; }, "type"},
      {"record size disagrees", [](std::string& s) { put16(s, 0x00, 36); }, "record size"},
      {"not a table", [](std::string& s) { s[0x04] = 1; }, "not a Paradox table"},
      {"unknown version", [](std::string& s) { s[0x39] = 0x22; }, "version"},
      {"keyed without key fields", [](std::string& s) { put16(s, 0x23, 0); }, "key"},
      {"field names run off the header", [](std::string& s) { put16(s, 0x02, 0x168); }, "header"},
      {"keys out of order", [](std::string& s) { s[2048 + 6 + 35 + 3] = 9; }, "out of key order"},
      {"keys repeated", [](std::string& s) { s[2048 + 6 + 35 + 3] = 1; }, "out of key order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that damages do not add up.
    std::string bad = keyed;
    c.change(bad);
    put("T.DB", bad);
    expectCorrupt(c.mention);
  }
}

TEST_F(Damaged, BrokenBlobFiles) {
  const std::string db = readShared("paradox-samples/memo.db");
  const std::string mb = readShared("paradox-samples/memo.mb");
  put("T.DB", db);
  expectCorrupt("missing", "/t/T.MB");  // no .MB at all

  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    const char* mention;
  };
  // The table is sound in these cases, so the error must name the blob file. The slot cases change
  // the 5-byte slot entry number 63 of the block at 0x1000, whose entries start 12 bytes in. The
  // cut to 0x2100 leaves too little room for the 2100 bytes of the blob in the block at 0x2000.
  const Case cases[] = {
      {"not a blob file", [](std::string& s) { s[0] = 2; }, "not a Paradox blob file"},
      {"single blob of another length", [](std::string& s) { put32(s, 0x2003, 2000); }, "2100"},
      {"single blob running off the file", [](std::string& s) { s.resize(0x2100); }, "end of the file"},
      {"slot emptied", [](std::string& s) { s[0x1000 + 12 + 5 * 63] = 0; }, "empty"},
      {"slot of another length", [](std::string& s) { s[0x1000 + 12 + 5 * 63 + 1] = 3; }, "100"},
      {"block of another type", [](std::string& s) { s[0x1000] = 4; }, "type 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = mb;
    c.change(bad);
    put("T.MB", bad);
    expectCorrupt(c.mention, "/t/T.MB");
  }
}

TEST_F(Damaged, RecordPointingOutsideTheBlobFile) {
  std::string db = readShared("paradox-samples/memo.db");
  // Row 2 starts at 2048 + 6 + 24 = 2078 and its locator 14 bytes later, at 2092. The low byte
  // 0x3F is 63, the slot number used in the blob cases above; only the rest of the value points
  // far away.
  put32(db, 2048 + 6 + 24 + 4 + 10, 0x7FFFF03F);  // row 2's locator: a slot far beyond the file
  put("T.DB", db);
  put("T.MB", readShared("paradox-samples/memo.mb"));
  expectCorrupt("beyond the end", "/t/T.MB");
}

TEST_F(Damaged, WrongPasswordNeverGivesRows) {
  put("T.DB", readShared("paradox-samples/secret.db"));
  // None of the three candidates may open the table, the empty one included, and the failure must
  // be of kind Password and not Corrupt.
  auto [kind, message] = attempt({"7263", "726300", ""});
  EXPECT_EQ(kind, ErrorKind::Password);
  EXPECT_NE(message.find("/t/T.DB"), std::string::npos);
}

}  // namespace
}  // namespace pdx
