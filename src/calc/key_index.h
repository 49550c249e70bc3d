// A small open-addressing index from a key of N doubles to a dense id, used to
// group rows under their parent row (walls under spaces, spaces under units)
// in one pass. Keys match when every field compares equal (so -0 matches 0 and
// NaN matches nothing), as a master-detail link matches its fields.
// The capacity is fixed at construction; one allocation per index, none per key.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace calc {

template <std::size_t N>
class KeyIndex {
 public:
  using Key = std::array<double, N>;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // Room for up to `capacity` distinct keys.
  explicit KeyIndex(std::size_t capacity) : slots_(std::bit_ceil(capacity * 2 + 2), 0) {
    keys_.reserve(capacity);
    mask_ = slots_.size() - 1;
  }

  // The id of `key`, adding it when it is new. Never exceed the capacity.
  std::uint32_t insert(const Key& key) {
    std::size_t s = hash(key) & mask_;
    for (;; s = (s + 1) & mask_) {
      const std::uint32_t v = slots_[s];
      if (v == 0) {
        keys_.push_back(key);
        slots_[s] = static_cast<std::uint32_t>(keys_.size());
        return slots_[s] - 1;
      }
      if (keys_[v - 1] == key) return v - 1;
    }
  }

  // The id of `key`, or kNone.
  std::uint32_t find(const Key& key) const {
    std::size_t s = hash(key) & mask_;
    for (;; s = (s + 1) & mask_) {
      const std::uint32_t v = slots_[s];
      if (v == 0) return kNone;
      if (keys_[v - 1] == key) return v - 1;
    }
  }

  std::size_t size() const { return keys_.size(); }

 private:
  static std::uint64_t hash(const Key& key) {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (double d : key) {
      h = (h ^ std::bit_cast<std::uint64_t>(d + 0.0)) * 0x9E3779B97F4A7C15ull;  // + 0.0 folds -0 into 0
      h ^= h >> 31;
    }
    return h;
  }

  std::vector<Key> keys_;
  std::vector<std::uint32_t> slots_;  // 0 empty, else id + 1
  std::size_t mask_ = 0;
};

}  // namespace calc
