// A data source joins a dataset to the things that show or follow it: data-aware views
// (plain callbacks here; Qt widgets later) and detail cursors of master-detail links.
//
// What: a view subscribes with a callback and is told, after the fact, when the dataset
// was opened or closed, moved to another row, had its rows or current values changed,
// changed state (browse, edit, insert), or had one field of the current row set. The
// callback reads what it needs from the dataset; it may move the dataset too (the
// notifications it causes are delivered in turn).
//
// Who: one thread. A Subscription ends when it is destroyed or reset, also after the data
// source is gone. A data source may be re-pointed at another dataset, or at none; views
// are then told Change::Active.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Dataset;
class Field;

enum class Change {
  Active,    // opened or closed, or the source now shows another dataset
  Scrolled,  // the current row moved to another row of the same set
  Data,      // the set or the current row's values changed: read everything again
  State,     // browse / edit / insert / set-key changed (the current values may differ too)
  Field,     // one field of the current row was set (Notification::field)
};

struct Notification {
  Change change;
  Dataset* dataset = nullptr;    // the dataset shown (null after it was destroyed)
  const Field* field = nullptr;  // Change::Field only
};

using Observer = std::function<void(const Notification&)>;

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }
  void reset();  // stops the callbacks (idempotent)
  bool active() const;

 private:
  friend class DataSource;
  struct Registry;
  Subscription(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) {}
  std::weak_ptr<Registry> registry_;
  std::uint64_t id_ = 0;
};

class DataSource {
 public:
  explicit DataSource(Dataset* dataset = nullptr);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  Dataset* dataset() const { return dataset_; }
  void setDataset(Dataset* dataset);

  // OBSERVER is called after every change of the dataset until the subscription ends.
  [[nodiscard]] Subscription subscribe(Observer observer);

 private:
  friend class Dataset;
  void notify(const Notification& n);  // called by the dataset
  void datasetDestroyed();

  std::shared_ptr<Subscription::Registry> registry_;
  Dataset* dataset_ = nullptr;
};

}  // namespace db
