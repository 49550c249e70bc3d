#include "store/pool_record_save.h"

#include <string>
#include <type_traits>

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace store {

namespace {

// Who writes a field: the pool data window's save, or the calculation window (company
// and engineer), whose "ثبت" posts them through its bound boxes.
enum class Owner { DataWindow, CalculationWindow };

// Every stored member of a pool record with its field, in one list for reading and
// writing: VISIT(field name, member, owner). A template, so one list serves a row to
// fill and a row to write.
template <class Row, class Visit>
void poolFields(Row& r, Visit&& visit) {
  visit("SHPROJE", r.SHPROJE, Owner::DataWindow);
  visit("NAME", r.NAME, Owner::DataWindow);
  visit("DATE1", r.DATE1, Owner::DataWindow);
  visit("Shahr", r.Shahr, Owner::DataWindow);
  visit("SMPool", r.SMPool, Owner::DataWindow);
  visit("HajmPool", r.HajmPool, Owner::DataWindow);
  visit("MojazColor", r.MojazColor, Owner::DataWindow);
  visit("MojazZaj", r.MojazZaj, Owner::DataWindow);
  visit("Pmptasfye", r.Pmptasfye, Owner::DataWindow);
  visit("TiPool", r.TiPool, Owner::DataWindow);
  visit("TiMohit", r.TiMohit, Owner::DataWindow);
  visit("Tiwater1", r.Tiwater1, Owner::DataWindow);
  visit("Tiwater2", r.Tiwater2, Owner::DataWindow);
  visit("Tiwater3", r.Tiwater3, Owner::DataWindow);
  visit("Tiwater4", r.Tiwater4, Owner::DataWindow);
  visit("MGardesh", r.MGardesh, Owner::DataWindow);
  visit("NoPool", r.NoPool, Owner::DataWindow);
  visit("VaznShena", r.VaznShena, Owner::DataWindow);
  visit("ZET", r.ZET, Owner::DataWindow);
  visit("NoFilter", r.NoFilter, Owner::DataWindow);
  visit("CoN", r.CoN, Owner::CalculationWindow);
  visit("EngN", r.EngN, Owner::CalculationWindow);
}

}  // namespace

bool poolNumberTaken(db::Table& second, double number) {
  second.open();
  struct CloseAfter {
    db::Table& table;
    ~CloseAfter() { table.close(); }
  } closeAfter{second};
  return second.findKey({number});
}

void savePoolRecord(db::Table& pools, const pool::PoolRecord& row) {
  if (!pools.database()) throw db::Error(db::ErrorKind::NotOpen, pools.name() + ": no database");
  db::inOneTransaction(*pools.database(), [&] {
    poolFields(row, [&](const char* field, const auto& member, Owner owner) {
      if (owner == Owner::CalculationWindow) return;
      using T = std::decay_t<decltype(member)>;
      if constexpr (std::is_same_v<T, std::string>)
        pools.fieldByName(field).setString(member);
      else if constexpr (std::is_same_v<T, int>)
        pools.fieldByName(field).setInteger(member);
      else
        pools.fieldByName(field).setFloat(member);
    });
    pools.post();
    return 0;
  });
}

pool::PoolRecord readPoolRecord(db::Dataset& pools) {
  pool::PoolRecord row;
  poolFields(row, [&](const char* field, auto& member, Owner) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, std::string>)
      member = pools.fieldByName(field).asString();
    else if constexpr (std::is_same_v<T, int>)
      member = static_cast<int>(pools.fieldByName(field).asInteger());
    else
      member = pools.fieldByName(field).asFloat();
  });
  return row;
}

}  // namespace store
