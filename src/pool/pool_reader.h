// The current pool record of a cursor on Gozaresh1.DB (the data module's Table2) as the
// pool calculation's input, read through the store's list of the record's fields
// (store/pool_record_save.h). Fields are found by name without regard to case; an
// empty field reads as 0 (or ""), as the windows read it.
//
// Errors: db::Error when the cursor is closed, empty or lacks one of the fields.
// Who: one thread.
#pragma once

#include "rows/pool_record.h"

namespace db {
class Dataset;
}

namespace store {

pool::PoolRecord poolRecord(db::Dataset& table);

}  // namespace store
