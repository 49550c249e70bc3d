#include "platform/db/shared_table.h"

#include <algorithm>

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
  for (TableUser* u : users)
    if (u != source && std::find(users_.begin(), users_.end(), u) != users_.end()) u->tableChanged();
}

pdx::RowId SharedTable::insert(const pdx::Row& row, const TableUser* source) {
  beforeWrite();
  pdx::RowId id = table_->insert(row);
  tellUsers(source);
  return id;
}

void SharedTable::update(pdx::RowId id, const pdx::Row& row, const TableUser* source) {
  beforeWrite();
  table_->update(id, row);
  tellUsers(source);
}

void SharedTable::remove(pdx::RowId id, const TableUser* source) {
  beforeWrite();
  table_->remove(id);
  tellUsers(source);
}

}  // namespace db
