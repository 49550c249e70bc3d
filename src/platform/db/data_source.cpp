/*
 * Passes a dataset's changes on to observers and ties each observer's life to a Subscription. The
 * source owns the registry of callbacks and subscriptions hold it weakly, so a subscription may
 * outlive its source and then simply counts as inactive. The dataset keeps a link back to the
 * source, which is why attaching and detaching go in pairs.
 */
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/dataset.h"

namespace db {

// Ids are never reused, so an old subscription can't remove a newer slot. The shared pointer keeps
// a callback alive while it runs, even when it removes itself.
struct Subscription::Registry {
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<Observer> observer;
  };
  std::vector<Slot> slots;
  std::uint64_t nextId = 1;

  void remove(std::uint64_t id) {
    slots.erase(std::remove_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.id == id; }), slots.end());
  }
  bool contains(std::uint64_t id) const {
    return std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.id == id; });
  }
};

Subscription::Subscription(Subscription&& other) noexcept : registry_(std::move(other.registry_)), id_(other.id_) {
  other.registry_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far; otherwise its callback would go on with no handle left to
    // stop it.
    reset();
    registry_ = std::move(other.registry_);
    id_ = other.id_;
    other.registry_.reset();
  }
  return *this;
}

void Subscription::reset() {
  if (auto r = registry_.lock()) r->remove(id_);
  registry_.reset();
}

bool Subscription::active() const {
  auto r = registry_.lock();
  return r && r->contains(id_);
}

DataSource::DataSource(Dataset* dataset) : registry_(std::make_shared<Subscription::Registry>()) {
  setDataset(dataset);
}

DataSource::~DataSource() {
  if (dataset_) dataset_->detachSource(this);
}

void DataSource::setDataset(Dataset* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->detachSource(this);
  dataset_ = dataset;
  if (dataset_) dataset_->attachSource(this);
  notify({Change::Active, dataset_, nullptr});
}

Subscription DataSource::subscribe(Observer observer) {
  std::uint64_t id = registry_->nextId++;
  registry_->slots.push_back({id, std::make_shared<Observer>(std::move(observer))});
  return Subscription(registry_, id);
}

void DataSource::notify(const Notification& n) {
  // Callbacks may subscribe, unsubscribe or destroy this source: work on a copy and keep
  // the registry alive; skip slots removed meanwhile.
  auto registry = registry_;
  auto slots = registry->slots;
  // An observer added during this loop isn't in the copy and first hears the next notification.
  for (const auto& slot : slots) {
    if (!registry->contains(slot.id)) continue;
    (*slot.observer)(n);
  }
}

void DataSource::datasetDestroyed() {
  dataset_ = nullptr;
  notify({Change::Active, nullptr, nullptr});
}

}  // namespace db
