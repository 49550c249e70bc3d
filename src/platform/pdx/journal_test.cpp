/*
 * Checks that a commit record survives encoding and decoding unchanged, that damage to it makes
 * decode refuse it, and that file names are sorted correctly into ours, foreign and stageable. The
 * record tests share sampleRecord; the test of forbidden targets builds its text by hand, because
 * it needs a valid checksum around a bad name.
 */
#include "platform/pdx/journal.h"

#include <gtest/gtest.h>

namespace pdx::journal {
namespace {

Record sampleRecord() {
  Record r;
  Entry a;
  a.target = "bankjd.DB";
  a.temp = tempName("bankjd.DB", "12-abcdef01-3");
  a.size = 4096;
  // The top bit is set, so a decoder that went through a signed 32-bit number would not give this
  // value back.
  a.crc = 0xDEADBEEF;
  r.entries.push_back(a);
  Entry b;
  // A removal leaves temp empty and size and crc at 0; RoundTrips compares those fields too, so
  // decode has to return the defaults.
  b.kind = Entry::Kind::Remove;
  b.target = "bankjd.XG0";
  r.entries.push_back(b);
  Entry c;
  c.target = "پروژه.DB";  // names are bytes; UTF-8 passes through
  c.temp = tempName(c.target, "12-abcdef01-3");
  c.size = 0;
  c.crc = crc32("");
  r.entries.push_back(c);
  return r;
}

TEST(Journal, RoundTrips) {
  Record r = sampleRecord();
  auto back = decode(encode(r));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->entries.size(), r.entries.size());
  for (std::size_t i = 0; i < r.entries.size(); ++i) {
    EXPECT_EQ(back->entries[i].kind, r.entries[i].kind);
    EXPECT_EQ(back->entries[i].target, r.entries[i].target);
    EXPECT_EQ(back->entries[i].temp, r.entries[i].temp);
    EXPECT_EQ(back->entries[i].size, r.entries[i].size);
    EXPECT_EQ(back->entries[i].crc, r.entries[i].crc);
  }
  // A commit without entries is still a complete record and must stay distinct from nullopt.
  EXPECT_TRUE(decode(encode(Record{})).has_value());
}

// A crash can leave any prefix of the record; none of them may read as a commit.
TEST(Journal, EveryTruncationIsRejected) {
  std::string text = encode(sampleRecord());
  for (std::size_t n = 0; n < text.size(); ++n) {
    EXPECT_FALSE(decode(text.substr(0, n)).has_value()) << "prefix of " << n << " bytes";
  }
}

TEST(Journal, EveryDamagedByteIsRejected) {
  std::string text = encode(sampleRecord());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Flipping 0x20 changes only the case of a letter. In a hex digit of the checksum, 'a' to 'A'
    // keeps the number the same, so decode must be strict about the spelling as well as the value.
    for (unsigned char flip : {0x01, 0x20, 0x80}) {
      std::string bad = text;
      bad[i] = static_cast<char>(bad[i] ^ flip);
      EXPECT_FALSE(decode(bad).has_value()) << "byte " << i << " ^ " << int(flip);
    }
  }
  EXPECT_FALSE(decode(text + "x").has_value());
  EXPECT_FALSE(decode(text + text).has_value());
}

TEST(Journal, RejectsWellSealedRecordsNamingFilesItMayNotTouch) {
  // A record with a valid checksum but a target outside the folder or of the Windows
  // engine is not ours: recovery must not act on it.
  for (std::string target : {"../x.DB", "PDOXUSRS.NET", "a/b.DB", "x.LCK", ""}) {
    // The checksum covers the header line and the entry line, and the last line gives the entry
    // count, 1, before it. That leaves the target as the reason for refusal.
    std::string body = "garma-journal 1\nremove\t" + target + "\n";
    // Eight hex digits, padded with zeros, and the terminator.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", crc32(body));
    EXPECT_FALSE(decode(body + "end\t1\t" + crc + "\n").has_value()) << target;
  }
}

TEST(Journal, Crc32MatchesTheStandardCheckValue) {
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32(""), 0u);
}

TEST(JournalNames, OursForeignAndStageable) {
  struct Case {
    const char* name;
    bool foreign;
    bool stageable;
  };
  const Case cases[] = {
      {"bankjd.DB", false, true},
      {"bankjd.PX", false, true},
      {"bankjd.XG0", false, true},
      {"Bank1.MB", false, true},
      {"PDOXUSRS.NET", true, false},
      {"pdoxusrs.lck", true, false},
      {"PARADOX.LCK", true, false},
      {"paradox.net", true, false},
      {"bankjd.VAL", true, false},
      {"bankjd.lck", true, false},
      {"garma-dir.lock", false, false},
      {"garma-journal-1-2-3", false, false},
      {"a.DB.garma-new-1-2-3", false, false},
      {"x/y.DB", false, false},
      {"", false, false},
      {"tab\tname", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isForeignName(c.name), c.foreign) << c.name;
    EXPECT_EQ(isStageableName(c.name), c.stageable) << c.name;
  }
  std::string id = newCommitId();
  EXPECT_NE(id, newCommitId());
  EXPECT_TRUE(isJournalName(journalName(id)));
  EXPECT_TRUE(isTempName(tempName("a.DB", id)));
  EXPECT_FALSE(isTempName("a.DB"));
  EXPECT_EQ(tableLockName("BankJD.DB"), "garma-bankjd.db.lock");
  // Our locks end in ".lock", which must not be taken for the engine's "*.LCK".
  EXPECT_FALSE(isForeignName(tableLockName("x.DB")));
}

}  // namespace
}  // namespace pdx::journal
