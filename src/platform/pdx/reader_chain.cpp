// Walking the block chain of a .DB or .X file.
#include <cstring>

#include "platform/pdx/crypt.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader_parts.h"

namespace pdx::detail {

std::vector<std::string> readChain(std::string_view file, const FileHeader& h, std::uint32_t key, int* chainBlocks,
                                   std::vector<int>* blockOfRecord) {
  std::vector<std::string> records;
  if (chainBlocks) *chainBlocks = 0;
  const std::size_t blockSize = static_cast<std::size_t>(h.blockSize);
  const std::size_t body = file.size() - static_cast<std::size_t>(h.headerSize);
  // Blocks that start inside the file; the last may be cut short.
  const std::size_t physical = (body + blockSize - 1) / blockSize;
  if (h.firstBlock == 0) {
    if (h.numRecords != 0)
      corrupt(h.fileName, "header counts " + std::to_string(h.numRecords) + " records but has no blocks");
    return records;
  }
  // Never more records than the blocks present can hold.
  const std::size_t capacity = (blockSize - 6) / static_cast<std::size_t>(h.recordSize);
  if (static_cast<std::uint64_t>(h.numRecords) > static_cast<std::uint64_t>(physical) * capacity)
    corrupt(h.fileName, "header counts " + std::to_string(h.numRecords) + " records, more than its " +
                            std::to_string(physical) + " blocks can hold");
  records.reserve(static_cast<std::size_t>(h.numRecords));

  std::vector<bool> seen(65536, false);
  std::vector<std::uint8_t> block(blockSize);
  int number = h.firstBlock, previous = 0, count = 0;
  while (number != 0) {
    if (static_cast<std::size_t>(number) > physical)
      corrupt(h.fileName, "block chain points at block " + std::to_string(number) + " beyond the end of the file");
    if (seen[number]) corrupt(h.fileName, "block chain loops at block " + std::to_string(number));
    seen[number] = true;
    ++count;
    const std::size_t offset = static_cast<std::size_t>(h.headerSize) + (number - 1) * blockSize;
    const std::size_t present = std::min(blockSize, file.size() - offset);
    std::memcpy(block.data(), file.data() + offset, present);
    std::memset(block.data() + present, 0, blockSize - present);  // a cut-short block reads as zeros
    if (key) decryptBlock(block.data(), blockSize, key, static_cast<std::uint32_t>(number));
    const int next = block[0] | (block[1] << 8);
    const auto addDataSize = static_cast<std::int16_t>(block[4] | (block[5] << 8));
    std::size_t inBlock = 0;
    if (addDataSize >= 0) {
      if (addDataSize % h.recordSize != 0)
        corrupt(h.fileName, "block " + std::to_string(number) + " has a record count that is not whole");
      inBlock = static_cast<std::size_t>(addDataSize / h.recordSize) + 1;
      if (inBlock > capacity)
        corrupt(h.fileName,
                "block " + std::to_string(number) + " claims " + std::to_string(inBlock) + " records, more than fit");
    }
    // A last block cut short by the end of the file is fine as long as its records are
    // all there (the rest reads as zeros); records the file does not hold are not made up.
    if (6 + inBlock * static_cast<std::size_t>(h.recordSize) > present)
      corrupt(h.fileName, "the file ends inside the records of block " + std::to_string(number));
    if (records.size() + inBlock > static_cast<std::size_t>(h.numRecords))
      corrupt(h.fileName, "blocks hold more records than the header's " + std::to_string(h.numRecords));
    for (std::size_t r = 0; r < inBlock; ++r) {
      records.emplace_back(reinterpret_cast<const char*>(block.data()) + 6 + r * h.recordSize, h.recordSize);
      if (blockOfRecord) blockOfRecord->push_back(number);
    }
    previous = number;
    number = next;
  }
  if (previous != h.lastBlock)
    corrupt(h.fileName, "block chain ends at block " + std::to_string(previous) + ", the header says " +
                            std::to_string(h.lastBlock));
  if (records.size() != static_cast<std::size_t>(h.numRecords))
    corrupt(h.fileName, "blocks hold " + std::to_string(records.size()) + " records, the header says " +
                            std::to_string(h.numRecords));
  if (chainBlocks) *chainBlocks = count;
  return records;
}

}  // namespace pdx::detail
