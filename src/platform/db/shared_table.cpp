/*
 * Sends insert, update and remove through written(), which joins the running transaction, makes
 * the engine call and then tells the users. The engine's loads() counter, compared before and
 * after, shows whether the file was read again in between; if so, even the writer must fetch
 * again.
 */
#include "platform/db/shared_table.h"

#include <algorithm>
#include <type_traits>

#include "platform/db/database.h"

namespace db {

SharedTable::SharedTable(Database* database, std::string path, std::unique_ptr<pdx::Table> table)
    : database_(database), path_(std::move(path)), table_(std::move(table)) {}

std::string SharedTable::fileName() const {
  auto slash = path_.find_last_of("/\\");
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void SharedTable::addUser(TableUser* user) {
  if (std::find(users_.begin(), users_.end(), user) == users_.end()) users_.push_back(user);
}

void SharedTable::removeUser(TableUser* user) {
  users_.erase(std::remove(users_.begin(), users_.end(), user), users_.end());
}

void SharedTable::beforeWrite() {
  if (database_) database_->joinTransaction(*this);
}

void SharedTable::tellUsers(const TableUser* source) {
  auto users = users_;  // a user may close (and leave) while being told
  // The copy may still hold a user that left during an earlier call and may be gone, so each
  // pointer is looked up in the live list before it is used.
  for (TableUser* u : users)
    if (u != source && std::find(users_.begin(), users_.end(), u) != users_.end()) u->tableChanged();
}

bool SharedTable::refresh() {
  if (database_ && database_->inTransaction() && database_->joined(*this)) return false;
  if (!table_->refresh()) return false;
  tellUsers(nullptr);
  return true;
}

void SharedTable::holdForTransaction() {
  const std::uint64_t loads = table_->loads();
  beforeWrite();
  if (table_->loads() != loads) tellUsers(nullptr);
}

void SharedTable::afterWrite(const TableUser* source, std::uint64_t loadsBefore) {
  tellUsers(table_->loads() != loadsBefore ? nullptr : source);
}

template <class Fn>
auto SharedTable::written(const TableUser* source, Fn fn) {
  // The counter is read before beforeWrite(), because joining a transaction can itself catch up
  // with other commits: a step from 4 to 5 there makes afterWrite() tell the source too.
  const std::uint64_t loads = table_->loads();
  try {
    beforeWrite();
    // A void result cannot be kept in a variable, so that case has its own branch.
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      afterWrite(source, loads);
    } else {
      auto result = fn();
      afterWrite(source, loads);
      return result;
    }
  } catch (...) {
    // The write failed, but catching up before it may have changed the rows.
    if (table_->loads() != loads) tellUsers(nullptr);
    throw;
  }
}

pdx::RowId SharedTable::insert(const pdx::Row& row, const TableUser* source) {
  return written(source, [&] { return table_->insert(row); });
}

void SharedTable::update(pdx::RowId id, const pdx::Row& row, const TableUser* source) {
  written(source, [&] { table_->update(id, row); });
}

void SharedTable::remove(pdx::RowId id, const TableUser* source) {
  written(source, [&] { table_->remove(id); });
}

}  // namespace db
