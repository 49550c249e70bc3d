/*
 * Connects cursors to the table files of one folder and runs transactions over them. A table name
 * is resolved to a path, and the lower-case path finds the one shared table that all cursors on
 * that file use. The cursors own that table; the database keeps only a weak link, except during a
 * transaction, when it holds every joined table itself. A table joins once, and both commit and
 * rollback finish in `endTransaction`, which clears the state before cursors are told to look
 * again.
 */
#include "platform/db/database.h"

#include <algorithm>
#include <filesystem>

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/shared_table.h"
#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/transaction.h"

namespace db {

namespace {

bool isPath(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

// Listing without an environment reports a folder that can't be opened through `ec`, which leaves
// the list empty instead of throwing.
std::vector<std::string> listDirectory(const std::string& directory, pdx::Env* env) {
  std::vector<std::string> names;
  try {
    if (env) return env->list(directory);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
      names.push_back(entry.path().filename().string());
  } catch (const std::exception&) {
    // An unreadable folder: the name is used as given and the open reports the problem.
  }
  return names;
}

// DIRECTORY/NAME with ".DB" added when NAME has no extension, spelled as the file on disk
// when one matches without regard to case.
std::string resolve(const std::string& directory, std::string name, pdx::Env* env) {
  // Any dot counts as an extension. "bankvh" becomes "bankvh.DB", and if the folder holds
  // "Bankvh.db" that spelling is returned, which matters on file systems that tell case apart.
  if (name.find('.') == std::string::npos) name += ".DB";
  for (const std::string& entry : listDirectory(directory, env))
    if (sameName(entry, name)) return directory + "/" + entry;
  return directory + "/" + name;
}

// Without a slash both results are the whole name, since `npos + 1` is 0; `openTableFile` ignores
// them in that case and uses the path as given.
std::string splitDirectory(const std::string& path, std::string& file) {
  auto slash = path.find_last_of("/\\");
  file = path.substr(slash + 1);
  return path.substr(0, slash);
}

std::unique_ptr<pdx::Table> openEngine(const std::string& path, const std::vector<std::string>& passwords,
                                       pdx::Env* env, int lockWaitMs) {
  pdx::OpenOptions options;
  options.passwords = passwords;
  options.writable = true;
  options.holdLock = false;  // the lock is taken for each write (Database's header)
  options.lockWaitMs = lockWaitMs;
  options.env = env;
  return pdx::Table::open(path, options);
}

}  // namespace

std::shared_ptr<SharedTable> openTableFile(const std::string& path, const std::vector<std::string>& passwords,
                                           pdx::Env* env) {
  std::string file;
  std::string directory = splitDirectory(path, file);
  std::string resolved = isPath(path) ? resolve(directory, file, env) : path;
  return std::make_shared<SharedTable>(nullptr, resolved,
                                       openEngine(resolved, passwords, env, Database::kWriteLockWaitMs));
}

Database::Database(Session& session, std::string databaseName) : session_(&session), name_(std::move(databaseName)) {}

Database::~Database() {
  // Closing comes first, while cursors and tables can still reach the database; only then are they
  // told that it is gone.
  close();
  for (Dataset* d : datasets_) d->databaseGone();
  for (auto& [path, weak] : tables_)
    if (auto t = weak.lock()) t->databaseGone();
}

void Database::setDirectory(const std::string& directory) {
  if (open_) throw Error(ErrorKind::State, "database '" + name_ + "': cannot change the directory while open");
  // Trailing separators go, so "/data/" is kept as "/data", but a lone "/" stays because it names
  // the root.
  directory_ = directory;
  while (directory_.size() > 1 && (directory_.back() == '/' || directory_.back() == '\\')) directory_.pop_back();
}

std::string Database::directory() const {
  if (!directory_.empty()) return directory_;
  // Searched from the back so that the last PATH= wins, whatever its case.
  for (auto it = params_.rbegin(); it != params_.rend(); ++it)
    if (it->size() >= 5 && sameName(it->substr(0, 5), "PATH=")) return it->substr(5);
  return {};
}

void Database::open() { open_ = true; }

bool Database::readOnly() const {
  const std::string dir = directory();
  if (dir.empty()) return false;
  pdx::Env& files = env_ ? *env_ : pdx::Env::real();
  const pdx::FileStatus st = files.status(dir);
  // A folder that doesn't exist is not called read-only; opening a table there reports the real
  // problem.
  return st.exists && !st.writable;
}

void Database::close() {
  // The rollback runs before the cursors close, so the tables are restored while the cursors on
  // them are still registered.
  if (transaction_) {
    try {
      rollback();
    } catch (...) {
      // Closing must not fail; the engine has restored every table it could.
    }
  }
  // A copy, because closing a cursor can set off callbacks that change `datasets_` during the
  // loop.
  auto datasets = datasets_;
  for (Dataset* d : datasets) d->close();
  open_ = false;
}

void Database::registerDataset(Dataset* d) { datasets_.push_back(d); }

void Database::unregisterDataset(Dataset* d) {
  datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), d), datasets_.end());
}

std::string Database::tablePath(const std::string& tableName) const {
  if (isPath(tableName)) return tableName;
  std::string dir = directory();
  if (dir.empty()) throw Error(ErrorKind::NotOpen, "database '" + name_ + "' has no directory");
  return resolve(dir, tableName, env_);
}

std::shared_ptr<SharedTable> Database::acquireTable(const std::string& tableName) {
  std::string path = tablePath(tableName);
  if (!open_) open();
  // Two spellings of one path must give one key, or two cursors on the same file would get
  // separate tables and miss each other's writes.
  std::string key = lowerAscii(path);
  if (auto it = tables_.find(key); it != tables_.end())
    if (auto live = it->second.lock()) {
      live->refresh();  // a cursor opening shows what other programs committed
      return live;
    }
  auto table = std::make_shared<SharedTable>(this, path, openEngine(path, session_->passwords(), env_, lockWaitMs_));
  // Held weakly, so the table goes away with its last user and not with the database.
  tables_[key] = table;
  // Forget files whose last cursor closed.
  for (auto it = tables_.begin(); it != tables_.end();) it = it->second.expired() ? tables_.erase(it) : std::next(it);
  return table;
}

void Database::refreshOpenTables() {
  // Users told of a change may open or close cursors, which changes tables_.
  std::vector<std::shared_ptr<SharedTable>> live;
  for (auto& [path, weak] : tables_)
    if (auto table = weak.lock()) live.push_back(std::move(table));
  for (auto& table : live) table->refresh();
}

ConsistentRead::ConsistentRead(Database& database) {
  const std::string dir = database.directory();
  if (dir.empty()) return;  // nothing to read from yet: the opens will say so
  pdx::Env& files = database.env() ? *database.env() : pdx::Env::real();
  // The lock comes before the refresh: the other way round, another program could commit between
  // the two and the tables would no longer show one state.
  lock_ = pdx::lockDirectoryForReading(files, dir);
  database.refreshOpenTables();
}

ConsistentRead::~ConsistentRead() = default;

// Notes each open table's load count. If a table stood at 3 and is at 4 when checked, its rows
// were read again and the user's choice rests on old ones.
SeenState::SeenState(const Database& database) {
  for (const auto& [path, weak] : database.tables_)
    if (auto table = weak.lock()) loads_.emplace_back(table, table->engine().loads());
}

void SeenState::requireCurrent() const {
  for (const auto& [weak, loads] : loads_) {
    const auto table = weak.lock();
    // A table closed since then is passed over: there is no count left to compare.
    if (table && table->engine().loads() != loads)
      throw Error(ErrorKind::Changed,
                  "another program changed " + table->fileName() + " after its rows were shown; nothing was written");
  }
}

// Runs `fn` on the engine already open if no cursor uses it, else on one opened just for this
// call. That one is gone on return, so `fn` must return values and not references into the table.
template <class Fn>
auto Database::withIdleTable(const std::string& tableName, Fn fn) {
  std::string path = tablePath(tableName);
  if (auto it = tables_.find(lowerAscii(path)); it != tables_.end()) {
    if (auto live = it->second.lock()) {
      if (live->inUse()) throw Error(ErrorKind::InUse, "table " + live->fileName() + " is open; close it first");
      return fn(live->engine());
    }
  }
  std::unique_ptr<pdx::Table> table = openEngine(path, session_->passwords(), env_, lockWaitMs_);
  return fn(*table);
}

std::vector<pdx::IndexInfo> Database::indexes(const std::string& tableName) {
  return withIdleTable(tableName, [](pdx::Table& t) { return t.indexes(); });
}

void Database::dropIndex(const std::string& tableName, const std::string& indexName) {
  withIdleTable(tableName, [&](pdx::Table& t) { t.dropIndex(indexName); });
}

void Database::createIndex(const std::string& tableName, const pdx::IndexSpec& spec) {
  withIdleTable(tableName, [&](pdx::Table& t) { t.createIndex(spec); });
}

// ---- transactions

void Database::startTransaction() {
  if (transaction_) throw Error(ErrorKind::State, "database '" + name_ + "': a transaction is already running");
  if (!open_) open();
  transaction_ = std::make_unique<pdx::Transaction>(env_);
}

void Database::holdInTransaction(const std::string& tableName) {
  if (!transaction_)
    throw Error(ErrorKind::State, "database '" + name_ + "': no transaction to hold " + tableName + " in");
  acquireTable(tableName)->holdForTransaction();
}

// Does nothing outside a transaction or when the table has already joined, so it can be called
// before every write.
void Database::joinTransaction(SharedTable& table) {
  if (!transaction_) return;
  for (const auto& t : joined_)
    if (t.get() == &table) return;
  transaction_->join(table.engine());
  // The shared pointer keeps the table alive to the end of the transaction, even if its last
  // cursor closes first.
  joined_.push_back(table.shared_from_this());
}

bool Database::joined(const SharedTable& table) const {
  for (const auto& t : joined_)
    if (t.get() == &table) return true;
  return false;
}

void Database::commit() {
  if (!transaction_) throw Error(ErrorKind::State, "database '" + name_ + "': no transaction to commit");
  try {
    transaction_->commit();
  } catch (...) {
    // The transaction is cleared before the error goes on, so `inOneTransaction` sees none running
    // and doesn't roll back a second time.
    endTransaction(false);  // the engine rolled every table back
    throw;
  }
  endTransaction(true);
}

void Database::rollback() {
  if (!transaction_) throw Error(ErrorKind::State, "database '" + name_ + "': no transaction to roll back");
  try {
    transaction_->rollback();
  } catch (...) {
    // A failed rollback ends the transaction too; otherwise `startTransaction` would refuse from
    // then on.
    endTransaction(false);
    throw;
  }
  endTransaction(false);
}

void Database::endTransaction(bool committed) {
  transaction_.reset();
  // Moved out first, so that code reached from `changedOutside` finds no transaction and no joined
  // table, and may start a new one. After a commit the cursors already show what was stored, so
  // only an undone transaction needs the call.
  auto joined = std::move(joined_);
  joined_.clear();
  if (!committed)
    for (auto& t : joined) t->changedOutside();
}

}  // namespace db
