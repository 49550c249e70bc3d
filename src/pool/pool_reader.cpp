#include "pool/pool_reader.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "store/row_fields.h"

namespace store {

pool::PoolRecord poolRecord(db::Dataset& t) {
  if (t.isEmpty()) throw db::Error(db::ErrorKind::Empty, t.name() + ": no pool record");
  return readPoolRecord(t);  // the store's one list of the record's fields
}

}  // namespace store
