// Data blocks and B-tree index blocks (.PX, Y files).
#include <cstring>

#include "platform/pdx/error.h"
#include "platform/pdx/field_encode.h"
#include "platform/pdx/writer_internal.h"

namespace pdx::writer {

namespace {

// Lays records out in fixed-size blocks and builds the B-tree that leads to them. packBlocks
// appends full, chained blocks to a buffer; buildTree takes the first key and record count of each
// such block, stacks levels until one block is left, then numbers and writes them. Both share the
// capacity rule and the 6-byte block header, and report their chain in a ChainStats. Block numbers
// start at 1 and must fit 16 bits, which sets the limit here; 0 means no neighbour.
constexpr int kBlockLimit = 0xFFFF;

// Writes the next block, the previous block and the offset of the last record from the first.
// Block 2 of 3 with 5 records of 100 bytes gets 3, 1 and 400. The last word is signed, so a block
// without records would hold minus one record size.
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

// Six bytes go to the block header: 2048-byte blocks hold 20 records of 100 bytes. A record size
// of zero or less gives 0, which both callers reject before they divide or step by it.
int blockCapacity(int blockSize, int recordSize) { return recordSize > 0 ? (blockSize - 6) / recordSize : 0; }

// Keeps what out already holds and appends after it. No records means no blocks and zero counts.
ChainStats packBlocks(const std::vector<std::string_view>& records, int recordSize, int blockSize, std::string& out) {
  const int capacity = blockCapacity(blockSize, recordSize);
  if (capacity < 1) throw Error(ErrorKind::Unsupported, "record larger than a block");
  // Rounds up: 41 records at 20 per block make 3 blocks, the last with one record.
  const std::size_t blocks = (records.size() + capacity - 1) / capacity;
  if (blocks > static_cast<std::size_t>(kBlockLimit))
    throw Error(ErrorKind::Unsupported,
                "too many records for the table's block size (" + std::to_string(records.size()) + ")");
  const std::size_t start = out.size();
  out.resize(start + blocks * blockSize, '\0');
  for (std::size_t b = 0; b < blocks; ++b) {
    char* block = out.data() + start + b * blockSize;
    const std::size_t first = b * capacity;
    const std::size_t count = std::min<std::size_t>(capacity, records.size() - first);
    putBlockHeader(block, static_cast<int>(b + 1), static_cast<int>(blocks), static_cast<int>(count), recordSize);
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view r = records[first + i];
      // A longer record would spill into its neighbour. When this throws, out has already grown,
      // so its contents are of no use to the caller.
      if (static_cast<int>(r.size()) != recordSize)
        throw Error(ErrorKind::Corrupt,
                    "record of " + std::to_string(r.size()) + " bytes, expected " + std::to_string(recordSize));
      std::memcpy(block + 6 + i * recordSize, r.data(), r.size());
    }
  }
  ChainStats stats;
  stats.records = static_cast<std::uint32_t>(records.size());
  stats.blocks = static_cast<int>(blocks);
  return stats;
}

// Expects firstKeys in key order, each at least keySize bytes long, and a count for each; none of
// this is checked. Without data blocks the result is empty, with root and levels 0.
std::string buildTree(const std::vector<std::string>& firstKeys, const std::vector<int>& counts, int keySize,
                      int blockSize, int& root, int& levels, ChainStats& stats) {
  const int entrySize = keySize + 6;
  const int capacity = blockCapacity(blockSize, entrySize);
  // With one entry per block a level would be as long as the one below it, and the loop would
  // never reach a single root.
  if (capacity < 2) throw Error(ErrorKind::Unsupported, "index key too large for the block size");
  root = 0;
  levels = 0;
  stats = {};
  if (firstKeys.empty()) return {};

  struct Entry {
    std::string key;
    int target;  // data block number (level 1) or index of a block one level down
    // Records in the whole subtree. Sums stay exact in 64 bits and are capped only when written.
    std::uint64_t count;
  };
  // levels[0] = level 1; each level is a list of blocks, each a list of entries.
  std::vector<std::vector<std::vector<Entry>>> tree;
  std::vector<Entry> level;
  for (std::size_t i = 0; i < firstKeys.size(); ++i)
    level.push_back({firstKeys[i], static_cast<int>(i + 1), static_cast<std::uint64_t>(counts[i])});
  std::size_t total = 0;
  // With 100 entries per block, 250 data blocks give 3 leaf blocks, then a root with 3 entries.
  for (;;) {
    std::vector<std::vector<Entry>> blocks;
    std::vector<Entry> above;
    for (std::size_t first = 0; first < level.size(); first += capacity) {
      const std::size_t n = std::min<std::size_t>(capacity, level.size() - first);
      std::vector<Entry> block(level.begin() + static_cast<std::ptrdiff_t>(first),
                               level.begin() + static_cast<std::ptrdiff_t>(first + n));
      std::uint64_t sum = 0;
      for (const Entry& e : block) sum += e.count;
      // The target is a 0-based position within this level, because final numbers depend on how
      // many levels end up above it.
      above.push_back({block.front().key, static_cast<int>(blocks.size()), sum});
      blocks.push_back(std::move(block));
    }
    total += blocks.size();
    if (total > static_cast<std::size_t>(kBlockLimit))
      throw Error(ErrorKind::Unsupported, "index too large for its block size");
    tree.push_back(std::move(blocks));
    if (above.size() == 1) break;
    level = std::move(above);
  }
  levels = static_cast<int>(tree.size());
  // Blocks are numbered from the root down (root = 1, then each level below in key
  // order), the order readers that start at block 1 expect; the chain follows the
  // numbering.
  std::vector<int> firstNumber(tree.size());
  int next = 1;
  // In the example above the root gets 1 and the leaves 2 to 4, so firstNumber is {2, 1}.
  for (std::size_t l = tree.size(); l-- > 0;) {
    firstNumber[l] = next;
    next += static_cast<int>(tree[l].size());
  }
  std::string out(total * static_cast<std::size_t>(blockSize), '\0');
  std::uint32_t entries = 0;
  for (std::size_t l = 0; l < tree.size(); ++l) {
    for (std::size_t b = 0; b < tree[l].size(); ++b) {
      const int number = firstNumber[l] + static_cast<int>(b);
      char* block = out.data() + static_cast<std::size_t>(number - 1) * blockSize;
      const auto& list = tree[l][b];
      for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list[i];
        char* at = block + 6 + i * entrySize;
        std::memcpy(at, e.key.data(), static_cast<std::size_t>(keySize));
        // Leaf entries already hold data block numbers. Higher up, position 2 in a level starting
        // at number 2 becomes block 4.
        const std::uint64_t target =
            l == 0 ? static_cast<std::uint64_t>(e.target) : static_cast<std::uint64_t>(firstNumber[l - 1] + e.target);
        putEntryWord(at + keySize, target);
        putEntryWord(at + keySize + 2, e.count);
        putEntryWord(at + keySize + 4, 0);
      }
      // Counts entries of all levels, 250 + 3 = 253 in the example, so it exceeds the number of
      // data blocks once there is a second level.
      entries += static_cast<std::uint32_t>(list.size());
      putBlockHeader(block, number, static_cast<int>(total), static_cast<int>(list.size()), entrySize);
    }
  }
  root = 1;
  stats.records = entries;
  stats.blocks = static_cast<int>(total);
  return out;
}

}  // namespace pdx::writer
