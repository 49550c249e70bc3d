// OrderedRows against a plain sorted reference, over enough rows to split and empty
// many chunks, with many equal keys.
#include "platform/pdx/table_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/pdx/field_encode.h"

namespace pdx {
namespace {

// The order is built on Key alone, while Tie only varies the bytes. Rows with equal keys must
// therefore come out by RowId, which is what sorting the (key, id) pairs gives.
TEST(OrderedRows, StaysSortedThroughRandomInsertsErasesAndUpdates) {
  const std::vector<FieldDef> fields = {{"Key", FieldType::Long, 4}, {"Tie", FieldType::Short, 2}};
  RecordStore store(6);
  OrderedRows rows(RowOrder{&store, KeyOrder::over(fields, {0}, false, 1256)});
  // A fixed seed makes each run repeat the same steps, so a reported step number can be
  // reproduced.
  std::mt19937 random(7);
  auto record = [](std::int64_t key, std::int64_t tie) {
    std::string r(6, '\0');
    putKeyInteger(r.data(), 4, key);
    putKeyInteger(r.data() + 4, 2, tie);
    return r;
  };
  // Reverses the stored form of the key, high byte first with the sign bit flipped: 7F FF FF FF
  // becomes -1.
  auto keyOf = [&](RowId id) {
    const auto* b = reinterpret_cast<const unsigned char*>(store.data(id));
    return static_cast<std::int64_t>(
        static_cast<std::int32_t>(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]) ^ 0x80000000u));
  };
  // Reference: (key, id) pairs; equal keys in RowId order.
  std::vector<std::pair<std::int64_t, RowId>> reference;
  std::vector<RowId> initial;
  for (int i = 0; i < 3000; ++i) {
    // Only 500 different keys (-250 to 249) for 3000 rows, so long runs of equal keys are certain.
    const std::int64_t key = static_cast<std::int64_t>(random() % 500) - 250;
    initial.push_back(store.add(record(key, i)));
    reference.emplace_back(key, initial.back());
  }
  rows.assign(initial);
  for (int step = 0; step < 20000; ++step) {
    // 0 inserts, 1 removes and 2 updates; an empty reference forces an insert.
    const int op = static_cast<int>(random() % 3);
    if (op == 0 || reference.empty()) {
      const std::int64_t key = static_cast<std::int64_t>(random() % 500) - 250;
      const RowId id = store.add(record(key, step));
      rows.insert(id);
      reference.emplace_back(key, id);
    } else {
      const std::size_t at = random() % reference.size();
      const RowId id = reference[at].second;
      ASSERT_TRUE(rows.erase(id));
      // The row's bytes are still in the store, so this checks that erase compares the id it
      // finds.
      ASSERT_FALSE(rows.erase(id));
      if (op == 1) {
        store.kill(id);
        reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
      } else {  // an update: new bytes, back in
        const std::int64_t key = static_cast<std::int64_t>(random() % 500) - 250;
        const std::string r = record(key, step);
        // The bytes may change only here, between erase and insert, because erase finds a row by
        // its current bytes.
        std::copy(r.begin(), r.end(), store.mutableData(id));
        rows.insert(id);
        reference[at].first = key;
      }
    }
    if (step % 2500 == 0 || step == 19999) {
      std::sort(reference.begin(), reference.end());
      std::vector<RowId> expected;
      for (const auto& [key, id] : reference) expected.push_back(id);
      ASSERT_EQ(rows.all(), expected) << "step " << step;
      ASSERT_EQ(rows.size(), reference.size());
      // -251 and 250 lie just outside the generated keys and check the empty result at both ends.
      for (std::int64_t key : {-251, -250, -1, 0, 17, 249, 250}) {
        std::vector<RowId> same;
        for (const auto& [k, id] : reference)
          if (k == key) same.push_back(id);
        const std::string probe = record(key, 0);
        EXPECT_EQ(rows.range(probe.data(), 1), same) << key;
        // RowId(-1) matches no slot, so no row is excluded.
        EXPECT_EQ(rows.containsOther(probe.data(), 1, RowId(-1)), !same.empty());
        if (!same.empty()) {
          EXPECT_EQ(rows.containsOther(probe.data(), 1, same[0]), same.size() > 1);
        }
      }
    }
  }
  for (RowId id : rows.all()) EXPECT_TRUE(store.live(id)) << keyOf(id);
}

}  // namespace
}  // namespace pdx
