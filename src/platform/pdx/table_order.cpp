/*
 * Keeps RowIds sorted in a list of short chunks, so that an insert or erase moves ids within one
 * chunk instead of the whole sequence. A search first picks a chunk by its last element, then a
 * place inside it. insert and erase search with a stored row's own bytes, range and containsOther
 * with a probe record compared on leading key parts. The searches call back() on chunks, so no
 * chunk may ever be left empty.
 */
#include "platform/pdx/table_order.h"

#include <algorithm>

namespace pdx {

// The id is the slot count before the append. Exactly recordSize_ bytes are copied whatever the
// view's length, so RECORD must hold at least that many.
RowId RecordStore::add(std::string_view record) {
  const RowId id = live_.size();
  arena_.append(record.data(), static_cast<std::size_t>(recordSize_));
  live_.push_back(true);
  return id;
}

void OrderedRows::assign(std::vector<RowId> ids) {
  auto less = [this](RowId a, RowId b) { return order_.compare(a, b) < 0; };
  // Input that is already in order costs one linear pass instead of a sort.
  if (!std::is_sorted(ids.begin(), ids.end(), less)) std::sort(ids.begin(), ids.end(), less);
  chunks_.clear();
  size_ = ids.size();
  // Chunks start three quarters full so the first inserts do not split every chunk.
  const std::size_t fill = kMaxChunk * 3 / 4;
  // With a fill of 384, 1000 ids become chunks of 384, 384 and 232.
  for (std::size_t first = 0; first < ids.size(); first += fill) {
    const std::size_t last = std::min(ids.size(), first + fill);
    chunks_.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(first),
                         ids.begin() + static_cast<std::ptrdiff_t>(last));
  }
}

OrderedRows::Position OrderedRows::lowerBound(RowId id) const {
  // The first chunk whose last element is not less than ID.
  auto chunk = std::partition_point(chunks_.begin(), chunks_.end(),
                                    [&](const std::vector<RowId>& c) { return order_.compare(c.back(), id) < 0; });
  // One past the last chunk means that every element is less than ID, or that there are none.
  if (chunk == chunks_.end()) return {chunks_.size(), 0};
  auto at = std::partition_point(chunk->begin(), chunk->end(), [&](RowId x) { return order_.compare(x, id) < 0; });
  return {static_cast<std::size_t>(chunk - chunks_.begin()), static_cast<std::size_t>(at - chunk->begin())};
}

OrderedRows::Position OrderedRows::lowerBoundProbe(const char* probe, std::size_t parts) const {
  auto chunk = std::partition_point(chunks_.begin(), chunks_.end(), [&](const std::vector<RowId>& c) {
    // The probe is the left operand here, so a positive result means the row sorts before it.
    // RowIds play no part, so the search stops at the first of several equal rows.
    return order_.compareProbe(probe, parts, c.back()) > 0;
  });
  if (chunk == chunks_.end()) return {chunks_.size(), 0};
  auto at = std::partition_point(chunk->begin(), chunk->end(),
                                 [&](RowId x) { return order_.compareProbe(probe, parts, x) > 0; });
  return {static_cast<std::size_t>(chunk - chunks_.begin()), static_cast<std::size_t>(at - chunk->begin())};
}

void OrderedRows::insert(RowId id) {
  Position p = lowerBound(id);
  if (chunks_.empty()) {
    chunks_.push_back({id});
    ++size_;
    return;
  }
  if (p.chunk == chunks_.size()) {  // after everything: append to the last chunk
    p.chunk = chunks_.size() - 1;
    p.index = chunks_.back().size();
  }
  std::vector<RowId>& c = chunks_[p.chunk];
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(p.index), id);
  ++size_;
  // A chunk that reaches 513 ids is split into 256 and 257. The upper half is copied out before
  // the resize, and c must not be used after chunks_.insert, which may move the chunks.
  if (c.size() > kMaxChunk) {
    std::vector<RowId> upper(c.begin() + static_cast<std::ptrdiff_t>(c.size() / 2), c.end());
    c.resize(c.size() / 2);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk + 1), std::move(upper));
  }
}

bool OrderedRows::erase(RowId id) {
  Position p = lowerBound(id);
  if (p.chunk == chunks_.size()) return false;
  std::vector<RowId>& c = chunks_[p.chunk];
  // The search yields the place where ID would belong, so another id there means ID is absent.
  if (p.index >= c.size() || c[p.index] != id) return false;
  c.erase(c.begin() + static_cast<std::ptrdiff_t>(p.index));
  --size_;
  if (c.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
  return true;
}

std::vector<RowId> OrderedRows::all() const {
  std::vector<RowId> out;
  out.reserve(size_);
  for (const auto& c : chunks_) out.insert(out.end(), c.begin(), c.end());
  return out;
}

std::vector<RowId> OrderedRows::range(const char* probe, std::size_t parts) const {
  std::vector<RowId> out;
  Position p = lowerBoundProbe(probe, parts);
  // A run of equal keys can cross chunks; each later chunk is read from its start.
  for (std::size_t ci = p.chunk, i = p.index; ci < chunks_.size(); ++ci, i = 0) {
    const auto& c = chunks_[ci];
    for (; i < c.size(); ++i) {
      if (order_.compareProbe(probe, parts, c[i]) != 0) return out;
      out.push_back(c[i]);
    }
  }
  return out;
}

bool OrderedRows::containsOther(const char* probe, std::size_t parts, RowId except) const {
  Position p = lowerBoundProbe(probe, parts);
  for (std::size_t ci = p.chunk, i = p.index; ci < chunks_.size(); ++ci, i = 0) {
    const auto& c = chunks_[ci];
    for (; i < c.size(); ++i) {
      if (order_.compareProbe(probe, parts, c[i]) != 0) return false;
      // EXCEPT can occur only once, so this loop looks at two matching rows at most.
      if (c[i] != except) return true;
    }
  }
  return false;
}

}  // namespace pdx
