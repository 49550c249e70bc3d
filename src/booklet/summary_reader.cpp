#include "booklet/summary_reader.h"

#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/values.h"
#include "store/data_module.h"
#include "store/project_reader.h"

namespace booklet {

DesignProject readDesignProject(store::TDM1& DM1, double project) {
  DM1.Table1.open();
  if (!DM1.Table1.findKey({project}))
    throw store::ProjectNotFound("project " + db::numberText(project) + " is not in Bank1.DB");
  db::Table& p = DM1.Table1;
  auto num = [&](const char* field) { return p.fieldByName(field).asFloat(); };
  DesignProject d;
  d.Ga = num("Ga");
  d.Tg = num("Tg");
  d.To1 = num("To1");
  d.TAG1 = num("TAG1");
  d.Sf = p.fieldByName("Sf").asString();
  d.Hi = num("Hi");
  d.Ti1 = num("Ti1");
  d.EDMr = num("EDMr");
  return d;
}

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
