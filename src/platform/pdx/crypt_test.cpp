/*
 * Checks the Paradox password checksum and cipher both against themselves and against sample
 * files. Encrypting and decrypting pseudo-random bytes shows that the two directions undo each
 * other, which any reversible transform would pass, so the last two tests compare decrypted sample
 * files with known bytes. The keys they pass are the checksums that the first test expects for
 * "72630" and "123".
 */
#include "platform/pdx/crypt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/reference_files.h"

namespace pdx {
namespace {

// A file that cannot be opened gives an empty string, so callers assert the size before they take
// iterators into it.
std::string readShared(const std::string& relative) {
  std::ifstream in(test::referenceFolder() + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Crypt, PasswordChecksums) {
  EXPECT_EQ(passwordChecksum("123"), 0x0A25E09Au);
  EXPECT_EQ(passwordChecksum("72630"), 0x94F07958u);
  EXPECT_EQ(passwordChecksum(""), 0u);
  EXPECT_NE(passwordChecksum("Test"), passwordChecksum("test"));
  EXPECT_NE(passwordChecksum(std::string(300, 'x')), 0u);  // longer than a chunk: no overrun
}

TEST(Crypt, ChunkAndBlockTransformsAreInverse) {
  std::mt19937 rng(7);
  std::vector<std::uint8_t> plain(4096);
  for (auto& b : plain) b = static_cast<std::uint8_t>(rng());
  // 255 and 256 lie on either side of the one-byte limit, so a block number that needs a second
  // byte is covered too.
  for (std::uint32_t blockNumber : {1u, 2u, 255u, 256u, 700u}) {
    auto data = plain;
    encryptBlock(data.data(), data.size(), 0x94F07958u, blockNumber);
    EXPECT_NE(data, plain);
    decryptBlock(data.data(), data.size(), 0x94F07958u, blockNumber);
    EXPECT_EQ(data, plain) << blockNumber;
  }
  auto data = plain;
  encryptBlob(data.data(), 1000, 0x0A25E09Au);  // 3 chunks and a 232-byte tail left alone
  EXPECT_TRUE(std::equal(data.begin() + 768, data.end(), plain.begin() + 768));
  decryptBlob(data.data(), 1000, 0x0A25E09Au);
  EXPECT_EQ(data, plain);
}

TEST(Crypt, DecryptsPxlibTable) {
  GARMA_NEEDS_REFERENCE();
  std::string file = readShared("paradox-samples/secret.db");
  ASSERT_EQ(file.size(), 4096u);
  std::vector<std::uint8_t> block(file.begin() + 2048, file.end());
  decryptBlock(block.data(), block.size(), 0x94F07958u, 1);
  const std::vector<std::uint8_t> header = {0, 0, 0, 0, 0x40, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 6), header);
  EXPECT_EQ(std::string(block.begin() + 6 + 4, block.begin() + 6 + 9), "\xCA\xE5\xD1\xC7\xE4");
  // Encrypting back to the very bytes of the file proves this direction against real data, not
  // just as the inverse of decryptBlock.
  encryptBlock(block.data(), block.size(), 0x94F07958u, 1);
  EXPECT_EQ(std::string(block.begin(), block.end()), file.substr(2048));
}

TEST(Crypt, DecryptsGenuineMemoFile) {
  GARMA_NEEDS_REFERENCE();
  std::string file = readShared("bde-samples/encrypt/encryptedmemo.mb");
  ASSERT_GE(file.size(), 4096u);
  std::vector<std::uint8_t> head(file.begin(), file.begin() + 4096);
  decryptBlob(head.data(), head.size(), 0x0A25E09Au);
  const std::vector<std::uint8_t> expected = {0, 1, 0, 1, 0, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(head.begin(), head.begin() + 11), expected);
}

}  // namespace
}  // namespace pdx
