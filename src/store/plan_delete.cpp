#include "store/plan_delete.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "store/data_module.h"

namespace store {

namespace {

// Rows of TABLE whose FIELDS (';'-separated) equal KEY, through a cursor of its own on
// the same database, so the deletes join the database's transaction.
class Rows {
 public:
  // Every deleted row is counted in COUNTED, and PROGRESS told every few dozen rows.
  struct Tally {
    std::size_t counted = 0;
    const DeleteProgress* progress = nullptr;
    void add() {
      ++counted;
      if (progress && *progress && counted % 50 == 0) (*progress)(counted, false);
    }
  };

  Rows(db::Database& database, const char* table, const char* fields, Tally* tally = nullptr)
      : cursor_(database, table), tally_(tally) {
    cursor_.setTableName(table);
    cursor_.setIndexFieldNames(fields);
    cursor_.open();
  }
  bool any(const pdx::Row& key) { return cursor_.findKey(key); }
  std::size_t removeAll(const pdx::Row& key) {
    std::size_t n = 0;
    while (cursor_.findKey(key)) {
      cursor_.remove();
      ++n;
      if (tally_) tally_->add();
    }
    return n;
  }
  db::Table& cursor() { return cursor_; }

 private:
  db::Table cursor_;
  Tally* tally_;
};

double whole(double v) { return std::nearbyint(v); }

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

void requireAny(Rows& rows, const pdx::Row& key, DeleteLevel level, const PlanItem& item) {
  if (!rows.any(key)) throw PlanNotFound(describeItem(level, item) + ": no such item");
}

// The tables LEVEL deletes from, in one order for every writer of several of them.
std::vector<const char*> tablesOf(DeleteLevel level) {
  switch (level) {
    case DeleteLevel::Project:
      return {"Bank1.DB", "bankvh.DB", "bankfz.DB", "bankjd.DB", "Tajhizat.DB", "TypMas.DB"};
    case DeleteLevel::Floor:
    case DeleteLevel::Unit:
      return {"bankvh.DB", "bankfz.DB", "bankjd.DB"};
    case DeleteLevel::Space:
      return {"bankfz.DB", "bankjd.DB"};
    case DeleteLevel::Wall:
      return {"bankjd.DB"};
  }
  return {};
}

DeletedRows deleteRows(db::Database& database, DeleteLevel level, const PlanItem& item, Rows::Tally& tally) {
  const double P = whole(item.project), T = whole(item.floor), U = whole(item.unit), C = whole(item.space);
  // Held from here to the commit and read afresh first: the rows found below are the
  // rows deleted, whatever other programs save meanwhile.
  for (const char* table : tablesOf(level)) database.holdInTransaction(table);
  DeletedRows n;
  // Each level opens only the tables it deletes from, each in the order of its keys, so a
  // shorter key (the project, a floor) takes every row beneath it.
  auto units = [&] { return Rows(database, "bankvh.DB", "Shproje;Tabage;Shvahed", &tally); };
  auto spaces = [&] { return Rows(database, "bankfz.DB", "Shproje;Tabage;Shvahed;Codefaza", &tally); };
  auto walls = [&] { return Rows(database, "bankjd.DB", "Shproje;Tabage;Shvahed;CodeFaza", &tally); };
  // The walls, spaces and units under KEY, the units first checked to hold it.
  auto removeUnits = [&](const pdx::Row& key) {
    Rows unitRows = units();
    requireAny(unitRows, key, level, item);
    n.walls = walls().removeAll(key);
    n.spaces = spaces().removeAll(key);
    n.units = unitRows.removeAll(key);
  };
  switch (level) {
    case DeleteLevel::Project: {
      Rows projects(database, "Bank1.DB", "SHPROJE", &tally);
      requireAny(projects, {P}, level, item);
      n.walls = walls().removeAll({P});
      n.spaces = spaces().removeAll({P});
      n.units = units().removeAll({P});
      n.equipment = Rows(database, "Tajhizat.DB", "Shproje", &tally).removeAll({P});
      n.layers = Rows(database, "TypMas.DB", "Shproje", &tally).removeAll({P});
      n.projects = projects.removeAll({P});
      break;
    }
    case DeleteLevel::Floor:
      removeUnits({P, T});
      break;
    case DeleteLevel::Unit:
      removeUnits({P, T, U});
      break;
    case DeleteLevel::Space: {
      Rows spaceRows = spaces();
      requireAny(spaceRows, {P, T, U, C}, level, item);
      n.walls = walls().removeAll({P, T, U, C});
      n.spaces = spaceRows.removeAll({P, T, U, C});
      break;
    }
    case DeleteLevel::Wall: {
      Rows wall(database, "bankjd.DB", "No");
      const pdx::Row no = {static_cast<std::int64_t>(whole(item.wall))};
      // The wall must belong to the space named with it.
      bool found = wall.any(no);
      if (found) {
        db::Table& w = wall.cursor();
        found = whole(w.fieldByName("Shproje").asFloat()) == P && whole(w.fieldByName("Tabage").asFloat()) == T &&
                whole(w.fieldByName("Shvahed").asFloat()) == U && whole(w.fieldByName("CodeFaza").asFloat()) == C;
      }
      if (!found) throw PlanNotFound(describeItem(level, item) + ": no such item");
      n.walls = wall.removeAll(no);
      break;
    }
  }
  return n;
}

}  // namespace

DeletedRows deletePlan(db::Database& database, DeleteLevel level, const PlanItem& item, const db::SeenState* seen,
                       const DeleteProgress& progress) {
  return db::inOneTransaction(
      database,
      [&] {
        Rows::Tally tally{0, &progress};
        DeletedRows n = deleteRows(database, level, item, tally);
        if (progress) progress(tally.counted, true);
        return n;
      },
      seen);
}

std::optional<PlanItem> selectedItem(TDM1& DM1, DeleteLevel level) {
  auto num = [](db::Table& t, const char* field) { return t.fieldByName(field).asFloat(); };
  db::Table* cursor = nullptr;
  switch (level) {
    case DeleteLevel::Project:
      cursor = &DM1.Table1;
      break;
    case DeleteLevel::Floor:
    case DeleteLevel::Unit:
      cursor = &DM1.Table3;
      break;
    case DeleteLevel::Space:
      cursor = &DM1.Table4;
      break;
    case DeleteLevel::Wall:
      cursor = &DM1.Table5;
      break;
  }
  if (!cursor->active() || cursor->isEmpty()) return std::nullopt;
  PlanItem item;
  if (level == DeleteLevel::Project) {
    item.project = num(*cursor, "SHPROJE");
    return item;
  }
  item.project = num(*cursor, "Shproje");
  item.floor = num(*cursor, "Tabage");
  item.unit = num(*cursor, "Shvahed");
  if (level == DeleteLevel::Space) item.space = num(*cursor, "Codefaza");
  if (level == DeleteLevel::Wall) {
    item.space = num(*cursor, "CodeFaza");
    item.wall = num(*cursor, "No");
  }
  return item;
}

std::string describeItem(DeleteLevel level, const PlanItem& item) {
  std::string s = "project " + number(item.project);
  if (level >= DeleteLevel::Floor) s += ", floor " + number(item.floor);
  if (level >= DeleteLevel::Unit) s += ", unit " + number(item.unit);
  if (level >= DeleteLevel::Space) s += ", space " + number(item.space);
  if (level >= DeleteLevel::Wall) s += ", wall " + number(item.wall);
  return s;
}

}  // namespace store
