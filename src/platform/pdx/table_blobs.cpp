/*
 * Keeps an in-memory map of which parts of the blob file are taken and picks places for new blobs.
 * A locator joins a block's file offset (upper 24 bits) with a slot in the low byte, where 0xFF
 * marks a blob with blocks of its own. The table rebuilds the map through reserve after each read;
 * later, finish releases replaced blobs only once committed, and new ones on rollback, so
 * committed bytes are not reused early.
 */
#include "platform/pdx/table_blobs.h"

#include "platform/pdx/error.h"
#include "platform/pdx/writer_blob.h"

namespace pdx {

namespace {

using writer::kMbChunk;
using writer::kMbChunksPerBlock;
using writer::kMbSlots;
using writer::kMbThreshold;
using writer::kMbUnit;

int chunksFor(std::uint32_t length) { return static_cast<int>((length + kMbChunk - 1) / kMbChunk); }
// Widened to 64 bits so that a length near 4 GiB cannot wrap.
std::uint32_t unitsFor(std::uint32_t length) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(length) + 9 + kMbUnit - 1) / kMbUnit);
}

}  // namespace

void BlobSpace::reserve(std::uint32_t locator, std::uint32_t length) {
  const std::uint32_t at = locator & 0xFFFFFF00u;
  const int slot = static_cast<int>(locator & 0xFF);
  Region& r = regions_[at];
  if (slot == 0xFF) {
    r.units = unitsFor(length);
    r.shared = false;
  } else if (slot < kMbSlots) {
    r.shared = true;
    r.units = 1;
    r.slots |= std::uint64_t{1} << slot;
    r.chunks += chunksFor(length);
  }
}

// First fit in offset order; the caller must record the region. With units 1 and 4 taken, a
// request for 2 units moves past 1, finds the gap 2-3 and returns unit 2.
std::uint32_t BlobSpace::placeBlock(std::uint32_t units) {
  std::uint64_t next = kMbUnit;  // block 0 is the file header
  for (const auto& [at, r] : regions_) {
    if (at >= next && at - next >= static_cast<std::uint64_t>(units) * kMbUnit) break;
    next =
        std::max<std::uint64_t>(next, static_cast<std::uint64_t>(at) + static_cast<std::uint64_t>(r.units) * kMbUnit);
  }
  if (next + static_cast<std::uint64_t>(units) * kMbUnit > 0xFFFFFF00ull)
    throw Error(ErrorKind::Unsupported, "the blob file would pass its 4 GiB limit");
  return static_cast<std::uint32_t>(next);
}

std::uint32_t BlobSpace::allocate(std::uint32_t length) {
  if (length > kMbThreshold) {
    const std::uint32_t units = unitsFor(length);
    const std::uint32_t at = placeBlock(units);
    regions_[at] = Region{units, false, 0, 0};
    return at | 0xFF;
  }
  const int chunks = chunksFor(length);
  for (auto& [at, r] : regions_) {
    // A shared block needs both enough chunks and a free slot.
    if (!r.shared || r.chunks + chunks > kMbChunksPerBlock || r.slots == ~std::uint64_t{0}) continue;
    for (int slot = kMbSlots - 1; slot >= 0; --slot) {
      if (r.slots & (std::uint64_t{1} << slot)) continue;
      r.slots |= std::uint64_t{1} << slot;
      r.chunks += chunks;
      return at | static_cast<std::uint32_t>(slot);
    }
  }
  const std::uint32_t at = placeBlock(1);
  Region r;
  r.shared = true;
  r.slots = std::uint64_t{1} << (kMbSlots - 1);
  r.chunks = chunks;
  regions_[at] = r;
  return at | static_cast<std::uint32_t>(kMbSlots - 1);
}

// The length must equal the one allocated, or the chunk count drifts. Unknown locators are
// ignored.
void BlobSpace::release(std::uint32_t locator, std::uint32_t length) {
  const std::uint32_t at = locator & 0xFFFFFF00u;
  const int slot = static_cast<int>(locator & 0xFF);
  auto it = regions_.find(at);
  if (it == regions_.end()) return;
  Region& r = it->second;
  if (!r.shared) {
    if (slot == 0xFF) regions_.erase(it);
    return;
  }
  if (slot >= kMbSlots || !(r.slots & (std::uint64_t{1} << slot))) return;
  r.slots &= ~(std::uint64_t{1} << slot);
  r.chunks -= chunksFor(length);
  // An emptied block can then serve either kind of blob.
  if (r.slots == 0) regions_.erase(it);
}

std::uint64_t BlobSpace::end() const {
  if (regions_.empty()) return kMbUnit;
  const auto& [at, r] = *regions_.rbegin();
  return static_cast<std::uint64_t>(at) + static_cast<std::uint64_t>(r.units) * kMbUnit;
}

}  // namespace pdx
