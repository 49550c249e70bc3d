// A pool record of Gozaresh1.DB written into a cursor through the one list of its
// fields (row_fields.h, which also reads it: readPoolRecord). Writing is the pool data
// window's save: the row its save check returned (pool/pool_save.h) into the pending row
// of the pool cursor, posted, in one transaction of the cursor's database.
//
// The cursor is the data module's Table2 on Gozaresh1.DB in the state "جديد" (insert)
// or "ويرايش" (edit) left it. Every field of the window is written: the number, name,
// date and city, the fifteen numbers and the filter; company and engineer (`CoN`,
// `EngN`) belong to the calculation window and keep what the row holds. When anything
// fails (a field, the post, the commit) nothing of the save stays in the table, the
// error passes through, and the cursor keeps its pending row whenever the failure came
// before the post, so the user can save again or cancel.
//
// The duplicate test is the window's to make first, through poolNumberTaken.
//
// Errors: db::Error and pdx::Error pass through. Who: one thread.
#pragma once

#include "rows/pool_record.h"
#include "store/row_fields.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

namespace store {

// Whether a pool record numbered NUMBER is stored, looked up on SECOND (Table19, the
// second cursor on Gozaresh1.DB), which is opened for the test and closed after it.
bool poolNumberTaken(db::Table& second, double number);

// ROW into the pending row of POOLS (Table2) and posted, in one transaction.
void savePoolRecord(db::Table& pools, const pool::PoolRecord& row);

}  // namespace store
