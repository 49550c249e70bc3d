// Data blocks and B-tree index blocks (.PX, Y files).
#include <cstring>

#include "platform/pdx/error.h"
#include "platform/pdx/field_encode.h"
#include "platform/pdx/writer_internal.h"

namespace pdx::writer {

namespace {

constexpr int kBlockLimit = 0xFFFF;

void putBlockHeader(char* block, int number, int total, int records, int recordSize) {
  std::string h(6, '\0');
  put16(h, 0, number < total ? static_cast<std::uint32_t>(number + 1) : 0);
  put16(h, 2, static_cast<std::uint32_t>(number - 1));
  put16(h, 4, static_cast<std::uint16_t>(static_cast<std::int16_t>((records - 1) * recordSize)));
  std::memcpy(block, h.data(), 6);
}

// Words of an index entry are stored in the key encoding; block numbers and counts are
// unsigned 16-bit there (a count beyond 65 535 is capped).
void putEntryWord(char* dst, std::uint64_t value) {
  if (value > 0xFFFF) value = 0xFFFF;
  putKeyInteger(dst, 2, static_cast<std::int64_t>(value));
}

}  // namespace

int blockCapacity(int blockSize, int recordSize) {
  return recordSize > 0 ? (blockSize - 6) / recordSize : 0;
}

std::string packBlocks(const std::vector<std::string_view>& records, int recordSize, int blockSize,
                       ChainStats& stats) {
  const int capacity = blockCapacity(blockSize, recordSize);
  if (capacity < 1) throw Error(ErrorKind::Unsupported, "record larger than a block");
  const std::size_t blocks = (records.size() + capacity - 1) / capacity;
  if (blocks > static_cast<std::size_t>(kBlockLimit))
    throw Error(ErrorKind::Unsupported, "too many records for the table's block size (" +
                                            std::to_string(records.size()) + ")");
  std::string out(blocks * blockSize, '\0');
  for (std::size_t b = 0; b < blocks; ++b) {
    char* block = out.data() + b * blockSize;
    const std::size_t first = b * capacity;
    const std::size_t count = std::min<std::size_t>(capacity, records.size() - first);
    putBlockHeader(block, static_cast<int>(b + 1), static_cast<int>(blocks), static_cast<int>(count), recordSize);
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view r = records[first + i];
      if (static_cast<int>(r.size()) != recordSize)
        throw Error(ErrorKind::Corrupt, "record of " + std::to_string(r.size()) + " bytes, expected " +
                                            std::to_string(recordSize));
      std::memcpy(block + 6 + i * recordSize, r.data(), r.size());
    }
  }
  stats.records = static_cast<std::uint32_t>(records.size());
  stats.blocks = static_cast<int>(blocks);
  return out;
}

std::string buildTree(const std::vector<std::string>& firstKeys, const std::vector<int>& counts,
                      int keySize, int blockSize, int& root, int& levels, ChainStats& stats) {
  const int entrySize = keySize + 6;
  const int capacity = blockCapacity(blockSize, entrySize);
  if (capacity < 2) throw Error(ErrorKind::Unsupported, "index key too large for the block size");
  root = 0;
  levels = 0;
  stats = {};
  if (firstKeys.empty()) return {};

  struct Entry {
    std::string key;
    int target;
    std::uint64_t count;
  };
  std::vector<Entry> level;
  for (std::size_t i = 0; i < firstKeys.size(); ++i)
    level.push_back({firstKeys[i], static_cast<int>(i + 1), static_cast<std::uint64_t>(counts[i])});

  // Each pass packs one level into blocks and returns the entries of the level above.
  std::vector<std::string> blocks;  // block contents in block-number order
  std::uint32_t entries = 0;
  for (;;) {
    ++levels;
    std::vector<Entry> above;
    for (std::size_t first = 0; first < level.size(); first += capacity) {
      const std::size_t count = std::min<std::size_t>(capacity, level.size() - first);
      std::string block(blockSize, '\0');
      std::uint64_t sum = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = level[first + i];
        char* at = block.data() + 6 + i * entrySize;
        std::memcpy(at, e.key.data(), static_cast<std::size_t>(keySize));
        putEntryWord(at + keySize, static_cast<std::uint64_t>(e.target));
        putEntryWord(at + keySize + 2, e.count);
        putEntryWord(at + keySize + 4, 0);
        sum += e.count;
      }
      put16(block, 4, static_cast<std::uint16_t>(static_cast<std::int16_t>((count - 1) * entrySize)));
      entries += static_cast<std::uint32_t>(count);
      blocks.push_back(std::move(block));
      above.push_back({level[first].key, static_cast<int>(blocks.size()), sum});
    }
    if (blocks.size() > static_cast<std::size_t>(kBlockLimit))
      throw Error(ErrorKind::Unsupported, "index too large for its block size");
    if (above.size() == 1) break;
    level = std::move(above);
  }
  const int total = static_cast<int>(blocks.size());
  std::string out;
  out.reserve(static_cast<std::size_t>(total) * blockSize);
  for (int n = 1; n <= total; ++n) {
    std::string& block = blocks[n - 1];
    put16(block, 0, n < total ? static_cast<std::uint32_t>(n + 1) : 0);
    put16(block, 2, static_cast<std::uint32_t>(n - 1));
    out += block;
  }
  root = total;
  stats.records = entries;
  stats.blocks = total;
  return out;
}

}  // namespace pdx::writer
