// Finding blob values in a .MB file.
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader_parts.h"

namespace pdx::detail {

namespace {

constexpr std::size_t kMbBlock = 4096;

std::uint8_t u8(std::string_view f, std::size_t at) { return static_cast<std::uint8_t>(f[at]); }
std::uint32_t u32(std::string_view f, std::size_t at) {
  return u8(f, at) | (u8(f, at + 1) << 8) | (u8(f, at + 2) << 16) | (static_cast<std::uint32_t>(u8(f, at + 3)) << 24);
}

// The stored value at LOCATOR, which the record says is LENGTH bytes long; an empty
// optional with WHY filled when it is not there.
std::optional<std::string_view> findBlob(std::string_view mb, std::uint32_t locator, std::uint32_t length,
                                         std::string& why) {
  // The locator packs two things: the low byte is the slot, and the rest is the block's offset
  // with that byte cleared. 0x2003 means slot 3 of the block at 0x2000.
  const std::size_t offset = locator & 0xFFFFFF00u;
  const unsigned slot = locator & 0xFFu;
  // Offset 0 is the file's header block, which holds no values.
  if (offset == 0 || offset % kMbBlock != 0) {
    why = "points at offset " + std::to_string(offset) + ", not a blob block";
    return std::nullopt;
  }
  // Ensures the 12 bytes at the block's start exist, which the type and length reads below rely
  // on.
  if (offset + 12 > mb.size()) {
    why = "points at offset " + std::to_string(offset) + ", beyond the end of the file";
    return std::nullopt;
  }
  const int type = u8(mb, offset);
  if (slot == 0xFF) {
    if (type != 2) {
      why = "points at a block of type " + std::to_string(type) + " where a single blob should be";
      return std::nullopt;
    }
    const std::uint32_t stored = u32(mb, offset + 3);
    if (stored != length) {
      why = "is " + std::to_string(length) + " bytes long but its block holds " + std::to_string(stored);
      return std::nullopt;
    }
    // Written as a subtraction, which cannot wrap because at least 12 bytes follow offset.
    if (length > mb.size() - offset - 9) {
      why = "runs past the end of the file";
      return std::nullopt;
    }
    return mb.substr(offset + 9, length);
  }
  if (type != 3 || slot >= 64) {
    why = "points at slot " + std::to_string(slot) + " of a block of type " + std::to_string(type);
    return std::nullopt;
  }
  // The slot table starts 12 bytes into the block with 5 bytes per slot, so slot 2 is at offset +
  // 22.
  const std::size_t entry = offset + 12 + 5 * slot;
  if (entry + 5 > mb.size()) {
    why = "slot lies beyond the end of the file";
    return std::nullopt;
  }
  const std::size_t start = static_cast<std::size_t>(u8(mb, entry)) * 16;
  const unsigned chunks = u8(mb, entry + 1), last = u8(mb, entry + 4);
  // Ruling out chunks == 0 also keeps the unsigned chunks - 1 below from wrapping.
  if (start == 0 || chunks == 0 || last == 0 || last > 16) {
    why = "slot " + std::to_string(slot) + " is empty";
    return std::nullopt;
  }
  // Values are stored in 16-byte chunks, and last counts the bytes used in the final one: 3 chunks
  // with last 5 hold 2 * 16 + 5 = 37 bytes.
  const std::size_t stored = (chunks - 1) * 16 + last;
  if (stored != length) {
    why = "is " + std::to_string(length) + " bytes long but its slot holds " + std::to_string(stored);
    return std::nullopt;
  }
  // Both limits are needed: a value may not run into the next block, and the file may end inside
  // this one.
  if (start + stored > kMbBlock || offset + start + stored > mb.size()) {
    why = "slot " + std::to_string(slot) + " runs past its block";
    return std::nullopt;
  }
  return mb.substr(offset + start, stored);
}

}  // namespace

// Copies each value kept in the .MB into blobs, keyed by its locator, and calls corrupt at the
// first pointer that does not hold up.
void readBlobs(std::string_view mb, const std::string& mbName, const std::vector<FieldDef>& fields,
               const std::vector<std::string>& records, std::map<std::uint32_t, std::string>& blobs) {
  const std::vector<int> offsets = fieldOffsets(fields);
  // Blobs of a sound file never overlap, so together they cannot exceed the file.
  std::size_t total = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (!isBlob(fields[f].type)) continue;
      BlobPointer p = parseBlobPointer(std::string_view(records[r]).substr(offsets[f], storedSize(fields[f])));
      // Null, empty and leader-held values have nothing to fetch, so their locators are not
      // checked.
      if (p.null() || p.length == 0 || p.inLeader()) continue;
      auto known = blobs.find(p.locator);
      if (known != blobs.end()) {
        // Records may share one locator if they agree on the length; the value is then stored and
        // counted once.
        if (known->second.size() == p.length) continue;
        corrupt(mbName, "record " + std::to_string(r + 1) + " and another share a blob of different lengths");
      }
      const std::string where = "the blob of record " + std::to_string(r + 1) + ", field \"" + fields[f].name + "\" ";
      if (mb.empty()) corrupt(mbName, "missing, but " + where + "is kept there");
      std::string why;
      auto value = findBlob(mb, p.locator, p.length, why);
      if (!value) corrupt(mbName, where + why);
      total += value->size();
      // This also bounds memory: different slots that point at the same bytes cannot add up to
      // copies larger than the file.
      if (total > mb.size()) corrupt(mbName, "blobs overlap one another");
      blobs.emplace(p.locator, std::string(*value));
    }
  }
}

}  // namespace pdx::detail
