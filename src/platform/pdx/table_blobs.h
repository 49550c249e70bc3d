// Space management of a table's .MB file: which blocks and slots hold blobs, and where a
// new blob goes.
//
// What: values longer than 2048 bytes get blocks of their own (first gap that fits,
// else the end of the file); shorter ones a slot of a sub-allocated block that still has
// a free slot and room (else a new one-unit block). The locator returned is what the
// record's blob tail stores and what the writer lays the .MB out from. Releasing makes
// the space available again; a table releases a removed row's blob only once the removal
// is committed, so a rollback never finds its blob's place taken.
//
// Who: one thread.
#pragma once

#include <cstdint>
#include <map>

namespace pdx {

class BlobSpace {
 public:
  // Marks the space of an existing blob (stored length LENGTH) as used.
  void reserve(std::uint32_t locator, std::uint32_t length);
  // A locator for a new blob of stored length LENGTH (> the field's leader). Throws
  // Error(Unsupported) when the .MB would pass its 4 GiB limit.
  std::uint32_t allocate(std::uint32_t length);
  void release(std::uint32_t locator, std::uint32_t length);
  // Bytes of the file up to the end of the last used block.
  std::uint64_t end() const;

 private:
  struct Region {
    std::uint32_t units = 1;
    bool shared = false;      // sub-allocated block
    std::uint64_t slots = 0;  // used slots (bit n = slot n)
    int chunks = 0;           // used 16-byte chunks
  };
  std::uint32_t placeBlock(std::uint32_t units);

  std::map<std::uint32_t, Region> regions_;  // by file offset
};

}  // namespace pdx
