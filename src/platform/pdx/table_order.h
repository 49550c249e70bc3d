// In-memory orders of a table's rows: the record store and sorted sequences of RowIds.
//
// What: RecordStore keeps every record's bytes in one arena; a RowId is the record's slot
// and is never reused while the store lives (a removed row's slot stays dead). RowOrder
// is a total order over rows: a KeyOrder on the record bytes, ties broken by RowId.
// OrderedRows keeps RowIds sorted by a RowOrder in chunks of a few hundred, so insert,
// erase and key lookups are logarithmic plus a short memmove, and a full walk is linear.
//
// Invariants (OrderedRows):
//  1. Every chunk is non-empty and holds at most kMaxChunk ids; the concatenation of the
//     chunks is strictly ascending under the order.
//  2. A row's bytes must not change while it is in an OrderedRows: erase it, change the
//     bytes, insert it again.
//
// Who: one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/collation.h"
#include "platform/pdx/table.h"

namespace pdx {

class RecordStore {
 public:
  explicit RecordStore(int recordSize = 0) : recordSize_(recordSize) {}
  int recordSize() const { return recordSize_; }
  RowId add(std::string_view record);  // a new live row
  bool live(RowId id) const { return id < live_.size() && live_[id]; }
  void kill(RowId id) { live_[id] = false; }
  void revive(RowId id) { live_[id] = true; }
  const char* data(RowId id) const { return arena_.data() + id * recordSize_; }
  char* mutableData(RowId id) { return arena_.data() + id * recordSize_; }
  std::string_view bytes(RowId id) const { return {data(id), static_cast<std::size_t>(recordSize_)}; }
  std::size_t slots() const { return live_.size(); }
  void reserve(std::size_t rows) {
    arena_.reserve(rows * recordSize_);
    live_.reserve(rows);
  }

 private:
  int recordSize_;
  std::string arena_;
  std::vector<bool> live_;
};

struct RowOrder {
  const RecordStore* store = nullptr;
  KeyOrder key;
  int compare(RowId a, RowId b) const {
    if (a == b) return 0;
    int c = key.compare(store->data(a), store->data(b));
    if (c != 0) return c;
    return a < b ? -1 : 1;
  }
  // PROBE (a record laid out like the table's) against row ROW over the first PARTS parts.
  int compareProbe(const char* probe, std::size_t parts, RowId row) const {
    return key.compare(probe, store->data(row), parts);
  }
};

class OrderedRows {
 public:
  static constexpr std::size_t kMaxChunk = 512;

  OrderedRows() = default;
  explicit OrderedRows(RowOrder order) : order_(std::move(order)) {}

  const RowOrder& order() const { return order_; }
  std::size_t size() const { return size_; }
  // Replaces the contents with IDS, sorting them first.
  void assign(std::vector<RowId> ids);
  void insert(RowId id);
  // Removes ID (located by its current bytes). Returns false when it is not present.
  bool erase(RowId id);
  // Every id in order.
  std::vector<RowId> all() const;
  // Ids whose first PARTS key parts equal those of PROBE, in order.
  std::vector<RowId> range(const char* probe, std::size_t parts) const;
  // True when some id other than EXCEPT has the same first PARTS parts as PROBE.
  bool containsOther(const char* probe, std::size_t parts, RowId except) const;

 private:
  struct Position {
    std::size_t chunk;
    std::size_t index;
  };
  // First position whose element is not less than ID / not less than PROBE.
  Position lowerBound(RowId id) const;
  Position lowerBoundProbe(const char* probe, std::size_t parts) const;

  RowOrder order_;
  std::vector<std::vector<RowId>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace pdx
