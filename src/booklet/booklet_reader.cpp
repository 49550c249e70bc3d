/*
 * Collects one project's title data from three tables under a single consistent read. The project
 * row is found first, because its city name and number are the keys for the climate and layer
 * lookups that follow. A missing project throws, while a missing city or layer row leaves its part
 * of the result unset.
 */
#include "booklet/booklet_reader.h"

#include <cmath>

#include "platform/db/values.h"
#include "store/data_module.h"
#include "store/project_reader.h"

namespace booklet {

namespace {

double num(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }
std::string text(db::Dataset& d, const char* field) { return d.fieldByName(field).asString(); }

// Closes a side table when the reading ends, however it ends.
struct Closing {
  db::Table& table;
  ~Closing() { table.close(); }
};

}  // namespace

BookletTitleInput readBookletTitle(store::TDM1& DM1, double project) {
  const db::ConsistentRead reading(DM1.Database1);  // every table from one committed state
  DM1.Table1.open();
  if (!DM1.Table1.findKey({project}))
    throw store::ProjectNotFound("project " + db::numberText(project) + " is not in Bank1.DB");
  db::Table& p = DM1.Table1;
  BookletTitleInput in;
  in.SHPROJE = num(p, "SHPROJE");
  in.NAME = text(p, "NAME");
  in.SHAHR = text(p, "SHAHR");
  in.CoN = text(p, "CoN");
  in.EngN = text(p, "EngN");
  in.DATE1 = text(p, "DATE1");
  in.W_K = num(p, "W_K");
  in.W_D = num(p, "W_D");
  in.D_K = num(p, "D_K");
  in.D_D = num(p, "D_D");
  in.Win_K = num(p, "Win_K");
  in.Win_D = num(p, "Win_D");
  in.DOR_K = num(p, "DOR_K");
  in.DOR_D = num(p, "DOR_D");
  in.VAL_K = num(p, "VAL_K");
  in.VAL_D = num(p, "VAL_D");
  in.Sakf_K = num(p, "Sakf_K");
  in.Sakf_D = num(p, "Sakf_D");

  {
    db::Table& city = DM1.Table7;
    city.open();
    // Declared after open(), so the table is closed on the normal way out of the block and also
    // when a lookup or field read throws.
    Closing closing{city};
    if (!in.SHAHR.empty() && city.findKey({in.SHAHR}))
      in.city = CityRow{num(city, "DarsadRotobat"), num(city, "Ertefa"), num(city, "Dama_kd")};
  }
  {
    db::Table& layers = DM1.Table13;
    layers.setIndexName("IST");
    layers.open();
    Closing closing{layers};
    // The layer sets are keyed by the project number as a whole number.
    const double key = std::round(in.SHPROJE);
    // Case c fills slot c - 1, so case 3 lands in layers[2]. A case without a row keeps an empty
    // vector; a found row adds 28 texts, blank ones included, so that position still tells the
    // field.
    for (int c = 1; c <= 4; ++c) {
      if (!layers.findKey({key, double(c)})) continue;
      std::vector<std::string>& typ = in.layers[static_cast<std::size_t>(c - 1)];
      for (int i = 1; i <= 28; ++i) typ.push_back(text(layers, ("Typ" + std::to_string(i)).c_str()));
    }
  }
  return in;
}

}  // namespace booklet
