/*
 * Looks a pool number up and posts a pool row through cursors the caller owns; the save itself
 * makes no duplicate test.
 */
#include "store/pool_record_save.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"

namespace store {

bool poolNumberTaken(db::Table& second, double number) {
  second.open();
  // Closes the cursor after the result is worked out, and also when findKey throws.
  struct CloseAfter {
    db::Table& table;
    ~CloseAfter() { table.close(); }
  } closeAfter{second};
  return second.findKey({number});
}

void savePoolRecord(db::Table& pools, const pool::PoolRecord& row) {
  if (!pools.database()) throw db::Error(db::ErrorKind::NotOpen, pools.name() + ": no database");
  db::inOneTransaction(*pools.database(), [&] {
    writePoolFields(pools, row);
    pools.post();
    return 0;
  });
}

}  // namespace store
