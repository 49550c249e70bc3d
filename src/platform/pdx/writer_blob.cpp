// The .MB file: header block, single-blob blocks (type 2), sub-allocated blocks (type 3)
// and free blocks (type 4) for space no blob uses.
#include "platform/pdx/writer_blob.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/pdx/crypt.h"
#include "platform/pdx/error.h"
#include "platform/pdx/writer.h"
#include "platform/pdx/writer_internal.h"

namespace pdx::writer {

namespace {

// Builds the .MB file from the locators in the records. A first pass reads the tail of each blob
// field and gathers the values in a map of blocks keyed by file offset; a second walks the map to
// reject overlaps and find the file size; a third writes the blocks, fills the gaps between them
// and encrypts the result. Positions are not chosen here, so the records must already carry their
// final locators. Blocks point into image.blobs, which must stay unchanged during the call.
struct SlotValue {
  const std::string* value;
  std::uint16_t modification;
};

// units stays 1 for a sub-allocated block, which is exactly one unit long.
struct Block {
  int type = 2;  // 2 single blob, 3 sub-allocated
  std::uint32_t units = 1;
  const std::string* single = nullptr;  // type 2
  std::uint16_t modification = 0;       // type 2
  std::map<int, SlotValue> slots;       // type 3, by slot number
};

[[noreturn]] void corrupt(const TableImage& image, const std::string& what) {
  throw Error(ErrorKind::Corrupt, image.path + ": " + what);
}

void writeHeaderBlock(std::string& mb, std::uint16_t modification) {
  mb[0] = 0;
  put16(mb, 1, 1);
  put16(mb, 3, modification);
  const unsigned char constants[] = {0x82, 0x73, 0x02, 0x00, 0x29, 0x00};
  std::memcpy(mb.data() + 5, constants, sizeof constants);
  put16(mb, 0x0B, kMbUnit);
  put16(mb, 0x0D, kMbUnit);
  mb[0x10] = static_cast<char>(kMbChunk);
  put16(mb, 0x11, kMbSlots);
  put16(mb, 0x13, kMbThreshold);
  put16(mb, 0x29, 0x02A1);
}

void writeSubAllocated(std::string& mb, std::size_t at, const Block& block, const TableImage& image) {
  mb[at] = 3;
  put16(mb, at + 1, 1);
  // 0x150 / 16 = 21. The 64 five-byte slot entries start at byte 12 and end at 332, so data from
  // byte 336 cannot touch them.
  int chunk = kMbFirstChunk / kMbChunk;
  // Slots are handed out from the top down; their data follows in that order.
  for (auto it = block.slots.rbegin(); it != block.slots.rend(); ++it) {
    const std::string& v = *it->second.value;
    // A value of 33 bytes takes 3 chunks.
    const int chunks = static_cast<int>((v.size() + kMbChunk - 1) / kMbChunk);
    // A unit has 256 chunks, 21 of them in front of the data. Two values of 2048 bytes need 128
    // chunks each and would end at 277, so they are refused before anything is copied past the
    // block.
    if (chunk + chunks > static_cast<int>(kMbUnit / kMbChunk))
      corrupt(image, "blobs of one .MB block at " + std::to_string(at) + " do not fit it");
    const std::size_t entry = at + 12 + 5 * static_cast<std::size_t>(it->first);
    mb[entry] = static_cast<char>(chunk);
    mb[entry + 1] = static_cast<char>(chunks);
    put16(mb, entry + 2, it->second.modification);
    // The bytes used in the last chunk, 1 to 16: 33 bytes give 1, while 32 bytes give 16 and not
    // 0.
    mb[entry + 4] = static_cast<char>(v.size() - static_cast<std::size_t>(chunks - 1) * kMbChunk);
    std::memcpy(mb.data() + at + static_cast<std::size_t>(chunk) * kMbChunk, v.data(), v.size());
    chunk += chunks;
  }
}

}  // namespace

std::string buildBlobFile(const TableImage& image, const std::vector<std::string_view>& records) {
  const std::vector<int> blobFields = [&] {
    std::vector<int> out;
    for (std::size_t f = 0; f < image.fields.size(); ++f)
      if (isBlob(image.fields[f].type)) out.push_back(static_cast<int>(f));
    return out;
  }();
  // offsets[f] is where field f starts in a record, as fields lie in order without padding.
  std::vector<int> offsets(image.fields.size() + 1, 0);
  for (std::size_t f = 0; f < image.fields.size(); ++f) offsets[f + 1] = offsets[f] + storedSize(image.fields[f]);

  std::map<std::uint32_t, Block> blocks;  // by file offset
  std::uint16_t topModification = 1;
  for (std::string_view record : records) {
    for (int f : blobFields) {
      const FieldDef& def = image.fields[f];
      // The last 10 bytes of a blob field are locator, length and modification number. A field of
      // size 20 at offset 4 has its tail at 14, after a 10-byte leader.
      const std::size_t tail = static_cast<std::size_t>(offsets[f] + def.size - 10);
      const std::uint32_t locator = get32(record, tail);
      const std::uint32_t length = get32(record, tail + 4);
      const std::uint16_t mod = get16(record, tail + 8);
      if (length <= static_cast<std::uint32_t>(def.size - 10)) continue;  // in the leader (or null)
      auto value = image.blobs.find(locator);
      // The lengths must agree because the block is sized from the record's length while the copy
      // uses the value's own size.
      if (value == image.blobs.end() || value->second.size() != length)
        corrupt(image, "field \"" + def.name + "\" refers to a blob the table does not hold");
      topModification = std::max(topModification, mod);
      // The low byte is the slot and the rest the block offset: 0x00003005 means slot 5 of the
      // block at 0x3000.
      const std::uint32_t at = locator & 0xFFFFFF00u;
      const int slot = static_cast<int>(locator & 0xFF);
      // The first unit belongs to the file header, and blocks start only at multiples of 4096.
      if (at < kMbUnit || at % kMbUnit != 0) corrupt(image, "blob locator outside the .MB layout");
      Block& block = blocks[at];
      if (slot == 0xFF) {
        // Records with the same locator find the same map element, so a repeated locator passes
        // and stores the same block again.
        if (block.single && block.single != &value->second) corrupt(image, "two blobs share one .MB block");
        block.type = 2;
        block.single = &value->second;
        block.modification = mod;
        // The value follows a 9-byte block header: 4087 bytes fit one unit, 4088 need two.
        block.units = static_cast<std::uint32_t>((length + 9 + kMbUnit - 1) / kMbUnit);
      } else {
        if (slot >= kMbSlots || block.single || length > kMbThreshold)
          corrupt(image, "blob locator outside the .MB layout");
        block.type = 3;
        block.slots[slot] = {&value->second, mod};
      }
    }
  }

  std::uint64_t end = kMbUnit;
  for (const auto& [at, block] : blocks) {
    // The map runs in ascending offset, so comparing with the previous end is enough. A block may
    // start exactly at that end; after a two-unit block at 0x1000, one at 0x2000 is refused.
    if (at < end) corrupt(image, "blobs overlap in the .MB file");
    end = static_cast<std::uint64_t>(at) + block.units * kMbUnit;
  }
  if (end > 0xFFFFFF00ull) throw Error(ErrorKind::Unsupported, image.path + ": .MB file too large");
  std::string mb(static_cast<std::size_t>(end), '\0');
  writeHeaderBlock(mb, topModification);
  std::uint64_t next = kMbUnit;  // first byte not yet covered by a block
  auto freeBlock = [&](std::uint64_t from, std::uint64_t to) {
    while (from < to) {
      // The unit count is a 16-bit field, so a gap of 70000 units becomes free blocks of 65535 and
      // 4465.
      const std::uint64_t units = std::min<std::uint64_t>((to - from) / kMbUnit, 0xFFFF);
      mb[from] = 4;
      put16(mb, from + 1, static_cast<std::uint32_t>(units));
      from += units * kMbUnit;
    }
  };
  for (const auto& [at, block] : blocks) {
    freeBlock(next, at);
    if (block.type == 2) {
      mb[at] = 2;
      put16(mb, at + 1, block.units);
      put32(mb, at + 3, static_cast<std::uint32_t>(block.single->size()));
      put16(mb, at + 7, block.modification);
      std::memcpy(mb.data() + at + 9, block.single->data(), block.single->size());
    } else {
      writeSubAllocated(mb, at, block, image);
    }
    next = static_cast<std::uint64_t>(at) + block.units * kMbUnit;
  }
  // Encryption comes last, over the whole file with its header and free blocks, since the steps
  // above write plain bytes in place.
  if (image.cipherKey != 0) encryptBlob(reinterpret_cast<std::uint8_t*>(mb.data()), mb.size(), image.cipherKey);
  return mb;
}

}  // namespace pdx::writer
