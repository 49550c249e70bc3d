#include "booklet/summary_reader.h"

#include <filesystem>

#include "platform/db/database.h"
#include "store/data_module.h"

namespace booklet {

std::vector<PoolHall> readPoolHalls(store::TDM1& DM1, double project) {
  db::Table& pools = DM1.Table19;
  // A folder from before the pool tables has no pools; a pool table that is there
  // but cannot be read is an error like any other.
  if (!std::filesystem::exists(DM1.Database1.tablePath("Gozaresh1.DB"))) return {};
  const bool wasOpen = pools.active();
  pools.open();
  std::vector<PoolHall> halls;
  if (pools.findKey({project}))
    halls.push_back({pools.fieldByName("NAME").asString(), pools.fieldByName("TiMohit").asFloat(),
                     pools.fieldByName("TiPool").asFloat()});
  if (!wasOpen) pools.close();
  return halls;
}

}  // namespace booklet
