// The in-memory image of one table: what the reader builds from the files and what the
// writer turns back into files. Records are kept as their raw (decrypted) record bytes
// in the format's own encoding, so a row that is not changed is written back byte for
// byte, and keys compare as the format compares them.
//
// Invariants:
//  1. records.size() == number of rows; each record is exactly info.recordSize bytes.
//  2. For a keyed table (keyFields > 0) records are in ascending primary-key order and
//     no two share a key.
//  3. A blob field's 10-byte tail refers into `blobs` by a locator the writer chose;
//     blobs that are not in the leader are held whole in `blobs`, keyed by that locator.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pdx/table.h"
#include "platform/pdx/value.h"

namespace pdx {

// One secondary index as found in (or to be written to) its X/Y pair.
struct SecondaryIndex {
  IndexInfo info;
  // Header bytes of the X file as read (kept so a rewrite preserves unknown bytes);
  // empty for an index created by us.
  std::string xHeader;
  bool stale = false;  // the X file did not agree with the table; rebuilt in memory
};

struct TableImage {
  std::string path;  // the .DB file
  TableInfo info;
  std::vector<FieldDef> fields;
  int keyFields = 0;
  std::string header;                // the .DB header bytes as read (headerSize bytes)
  std::vector<std::string> records;  // raw record bytes, invariant 1 and 2
  std::uint32_t cipherKey = 0;       // stored checksum; 0 = not encrypted
  // Blob values stored outside the leader, by the locator in the record (MB offset |
  // slot). The whole value (for G: including its 8-byte prefix, as stored).
  std::map<std::uint32_t, std::string> blobs;
  std::vector<SecondaryIndex> indexes;
};

}  // namespace pdx
