#include "store/pool_record_save.h"

#include <utility>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace store {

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
    pools.fieldByName("SHPROJE").setFloat(row.SHPROJE);
    pools.fieldByName("NAME").setString(row.NAME);
    pools.fieldByName("DATE1").setString(row.DATE1);
    pools.fieldByName("Shahr").setString(row.Shahr);
    const std::pair<const char*, double> numbers[] = {
        {"SMPool", row.SMPool},
        {"HajmPool", row.HajmPool},
        {"MojazColor", row.MojazColor},
        {"MojazZaj", row.MojazZaj},
        {"Pmptasfye", row.Pmptasfye},
        {"TiPool", row.TiPool},
        {"TiMohit", row.TiMohit},
        {"Tiwater1", row.Tiwater1},
        {"Tiwater2", row.Tiwater2},
        {"Tiwater3", row.Tiwater3},
        {"Tiwater4", row.Tiwater4},
        {"MGardesh", row.MGardesh},
        {"NoPool", static_cast<double>(row.NoPool)},
        {"VaznShena", row.VaznShena},
        {"ZET", row.ZET},
    };
    for (const auto& [field, value] : numbers) pools.fieldByName(field).setFloat(value);
    pools.fieldByName("NoFilter").setInteger(row.NoFilter);
    pools.post();
    return 0;
  });
}

}  // namespace store
