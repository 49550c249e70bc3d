// The data module's queries and statement executor over the demo data folder: the
// all-units list with its looked-up project texts, the booklet's floors query, and the
// floor copy's typed inserts.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/values.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace store {
namespace {

using testing::TempFolder;

class QueriesTest : public ::testing::Test {
 protected:
  QueriesTest() : dir("queries"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
  }

  void addProject(double number, const std::string& name, const std::string& city) {
    DM1.Table9.open();
    DM1.Table9.append();
    DM1.Table9.fieldByName("SHPROJE").setFloat(number);
    DM1.Table9.fieldByName("NAME").setString(name);
    DM1.Table9.fieldByName("SHAHR").setString(city);
    DM1.Table9.post();
    DM1.Table9.close();
  }
  void addUnit(double project, double floor, double unit) {
    db::Insert& s = DM1.UpdateSQL1.unitInsert();
    for (const db::Param& p : s.params().all()) s.paramByName(p.name()).setNull();
    s.paramByName("Shproje").setFloat(project);
    s.paramByName("Shsk").setFloat(project);
    s.paramByName("Tabage").setFloat(floor);
    s.paramByName("Shvahed").setFloat(unit);
    s.execute();
  }

  TempFolder dir;
  db::Session session;
  TDM1 DM1;
};

TEST_F(QueriesTest, EveryUnitWithItsProjectNameAndCity) {
  addProject(2, "برج مسكوني آفتاب شمالي", "مشهد");
  addUnit(2, -1, 4);
  addUnit(9, 0, 1);  // a unit whose project row is gone
  DM1.Query1.open();
  ASSERT_EQ(DM1.Query1.recordCount(), 8u);
  using Texts = std::pair<std::string, std::string>;
  std::map<std::pair<long, long>, Texts> seen;
  for (DM1.Query1.first(); !DM1.Query1.eof(); DM1.Query1.next())
    seen[{DM1.Query1.fieldByName("Shproje").asInteger(), DM1.Query1.fieldByName("Tabage").asInteger()}] = {
        DM1.Query1.fieldByName("Name Projec").asString(), DM1.Query1.fieldByName("Shahr").asString()};
  const std::pair<long, long> demo{1, 0}, second{2, -1}, orphan{9, 0};
  EXPECT_EQ(seen[demo], Texts("مجتمع مسكو", "تبريز")) << "the name is cut to 10 characters";
  EXPECT_EQ(seen[second], Texts("برج مسكوني", "مشهد"));
  EXPECT_EQ(seen[orphan], Texts("", ""));

  // It follows the table: a unit added elsewhere shows at the next access.
  addUnit(1, 3, 1);
  DM1.Query1.refresh();
  EXPECT_EQ(DM1.Query1.recordCount(), 9u);
  // And keeps its texts while the project cursor is closed (the floor copy closes it).
  DM1.Table1.close();
  DM1.Query1.first();
  EXPECT_FALSE(DM1.Query1.fieldByName("Name Projec").asString().empty());
}

TEST_F(QueriesTest, FloorsQueryListsEachFloorOnceAscending) {
  addUnit(1, -1, 1);
  addUnit(1, -1, 2);
  addUnit(1, 12, 1);
  addUnit(2, 7, 1);  // another project's floor
  setFloorsQuery(DM1.Query2, 1);
  DM1.Query2.open();
  std::vector<long> floors;
  for (DM1.Query2.first(); !DM1.Query2.eof(); DM1.Query2.next()) {
    EXPECT_EQ(DM1.Query2.fieldByName("shproje").asInteger(), 1);
    floors.push_back(DM1.Query2.fieldByName("Tabage").asInteger());
  }
  EXPECT_EQ(floors, (std::vector<long>{-1, 0, 1, 2, 12}));
  EXPECT_EQ(DM1.Query2.recordCount(), 5u) << "the floor count";

  setFloorsQuery(DM1.Query2, 3);  // a project without units
  DM1.Query2.open();
  EXPECT_TRUE(DM1.Query2.isEmpty());
}

// Every field the copy carries equals the source's (an empty number becomes 0, an empty
// text stays empty); Shsk and Tabage are the given ones; No is numbered anew.
void expectCopied(db::Table& source, const pdx::Row& was, db::Table& copy, const std::vector<std::string>& fields,
                  double tabage) {
  EXPECT_EQ(copy.fieldByName("Tabage").asFloat(), tabage);
  EXPECT_EQ(copy.fieldByName("Shsk").asFloat(), copy.fieldByName("Shproje").asFloat());
  EXPECT_NE(copy.fieldByName("No").asInteger(), db::toInteger(was[0], "No"));
  for (std::size_t i = 2; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i]);
    const int at = source.engine().fieldIndex(fields[i]);
    const db::Field& f = copy.fieldByName(fields[i]);
    if (pdx::isNull(was[at]) && f.type() != pdx::FieldType::Alpha) {
      EXPECT_FALSE(f.isNull());
      EXPECT_EQ(f.asFloat(), 0);
    } else {
      EXPECT_EQ(f.asString(), db::toText(was[at]));
    }
  }
}

pdx::Row current(db::Table& t) {
  pdx::Row r;
  for (const pdx::FieldDef& def : t.engine().fields()) r.push_back(t.fieldByName(def.name).value());
  return r;
}

TEST_F(QueriesTest, FloorCopyInsertsCarryEveryFieldAsTyped) {
  // A space whose name holds both kinds of quote, a model text with a quote, an empty number.
  db::Table& spaces = DM1.Table4;  // master closed: every space
  spaces.setIndexName("IPSTVF");
  spaces.open();
  ASSERT_TRUE(spaces.findKey({1.0, 1.0, 0.0, 2.0, 45.0}));
  spaces.edit();
  const std::string name = "سالن 'ورزش' \"اصلي\"";
  spaces.fieldByName("Faza").setString(name);
  spaces.fieldByName("MRad").setString("K'U; drop");
  spaces.fieldByName("Radiat").clear();
  spaces.post();
  const pdx::Row space = current(spaces);
  DM1.UpdateSQL1.copySpace(spaces, 1, 7);
  ASSERT_TRUE(spaces.findKey({1.0, 1.0, 7.0, 2.0, 45.0}));
  EXPECT_EQ(spaces.fieldByName("Faza").asString(), name);
  expectCopied(spaces, space, spaces, UpdateSQL::spaceFields(), 7);

  spaces.close();
  db::Table& units = DM1.Table3;
  units.setIndexName("IPSTV");
  units.open();
  ASSERT_TRUE(units.findKey({1.0, 1.0, 0.0, 2.0}));
  const pdx::Row unit = current(units);
  DM1.UpdateSQL1.copyUnit(units, 1, 7);
  ASSERT_TRUE(units.findKey({1.0, 1.0, 7.0, 2.0}));
  expectCopied(units, unit, units, UpdateSQL::unitFields(), 7);
  units.close();

  spaces.close();  // a closed master: every wall
  db::Table& walls = DM1.Table5;
  walls.setIndexName("IDXJD1");
  walls.open();
  ASSERT_TRUE(walls.findKey({1.0, 1.0, 2.0, 1.0, 1.0, 3.0, 1.0, 1.0}));  // the false ceiling
  const pdx::Row wall = current(walls);
  DM1.UpdateSQL1.copyWall(walls, 1, 7);
  ASSERT_TRUE(walls.findKey({1.0, 1.0, 7.0, 1.0, 1.0, 3.0, 1.0, 1.0}));
  expectCopied(walls, wall, walls, UpdateSQL::wallFields(), 7);
}

TEST_F(QueriesTest, AFailedInsertWritesNothing) {
  db::Insert& s = DM1.UpdateSQL1.unitInsert();
  for (const db::Param& p : s.params().all()) s.paramByName(p.name()).setNull();
  s.paramByName("Shproje").setString("not a number");
  EXPECT_THROW(s.execute(), db::Error);
  DM1.Table3.open();
  EXPECT_EQ(DM1.Table3.recordCount(), 6u);
}

}  // namespace
}  // namespace store
