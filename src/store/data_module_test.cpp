// The data module over the demo data folder: the building cursors follow each other,
// the derived and looked-up fields show what the rules say, and every index the windows
// and the booklet set finds its rows by an exact key.
#include "store/data_module.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/values.h"
#include "store/store_test_support.h"

namespace store {
namespace {

using testing::TempFolder;

class DataModuleTest : public ::testing::Test {
 protected:
  DataModuleTest() : dir("dm"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
  }

  // Values of FIELD over every row of D from the first.
  static std::vector<std::string> column(db::Dataset& d, const char* field) {
    std::vector<std::string> out;
    for (d.first(); !d.eof(); d.next()) out.push_back(d.fieldByName(field).asString());
    return out;
  }

  // Adds a second project with one unit on floor 5 (numbers 2), written through the
  // second cursors as the pages do.
  void addSecondProject() {
    DM1.Table9.open();
    DM1.Table9.append();
    DM1.Table9.fieldByName("SHPROJE").setFloat(2);
    DM1.Table9.fieldByName("NAME").setString("پروژه دوم با نام بلند");
    DM1.Table9.fieldByName("SHAHR").setString("تهران");
    DM1.Table9.post();
    DM1.Table9.close();
    db::Table units(DM1.Database1);
    units.setTableName("bankvh.DB");
    units.open();
    units.append();
    units.fieldByName("Shproje").setFloat(2);
    units.fieldByName("Shsk").setFloat(2);
    units.fieldByName("Tabage").setFloat(5);
    units.fieldByName("Shvahed").setFloat(1);
    units.post();
  }

  TempFolder dir;
  db::Session session;
  TDM1 DM1;
};

TEST_F(DataModuleTest, ConnectionIsRofOnTheDataFolder) {
  EXPECT_EQ(DM1.Database1.databaseName(), "Rof");
  EXPECT_EQ(DM1.Database1.directory(), dir.str());
  ASSERT_FALSE(DM1.Database1.params().empty());
  EXPECT_EQ(DM1.Database1.params().back(), "Path=" + dir.str());
  // Pointing at another folder closes every cursor first; the parameters keep one path.
  DM1.Table1.open();
  DM1.setDataFolder(dir.str());
  EXPECT_FALSE(DM1.Table1.active());
  EXPECT_EQ(std::count_if(DM1.Database1.params().begin(), DM1.Database1.params().end(),
                          [](const std::string& p) { return p.rfind("Path=", 0) == 0; }),
            1);
}

TEST_F(DataModuleTest, UnitsSpacesAndWallsFollowTheirMasters) {
  addSecondProject();
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table4.open();
  DM1.Table5.open();
  ASSERT_TRUE(DM1.Table1.findKey({1.0}));
  EXPECT_EQ(DM1.Table3.recordCount(), 6u);
  DM1.Table3.setIndexName("IPSTV");
  ASSERT_TRUE(DM1.Table3.findKey({1.0, 1.0, 1.0, 2.0}));  // floor 1, unit 2
  EXPECT_EQ(DM1.Table4.recordCount(), 7u);
  EXPECT_EQ(DM1.Table4.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(DM1.Table4.fieldByName("Shvahed").asInteger(), 2);
  for (DM1.Table4.first(); !DM1.Table4.eof(); DM1.Table4.next()) {
    for (DM1.Table5.first(); !DM1.Table5.eof(); DM1.Table5.next()) {
      EXPECT_EQ(DM1.Table5.fieldByName("Tabage").asInteger(), 1);
      EXPECT_EQ(DM1.Table5.fieldByName("Shvahed").asInteger(), 2);
      EXPECT_EQ(DM1.Table5.fieldByName("CodeFaza").asFloat(), DM1.Table4.fieldByName("Codefaza").asFloat());
    }
  }

  ASSERT_TRUE(DM1.Table1.findKey({2.0}));
  EXPECT_EQ(column(DM1.Table3, "Tabage"), std::vector<std::string>{"5"});
  EXPECT_TRUE(DM1.Table4.isEmpty()) << "a unit without spaces";
  EXPECT_TRUE(DM1.Table5.isEmpty());
}

TEST_F(DataModuleTest, DetailOfAClosedMasterListsEveryRow) {
  addSecondProject();
  DM1.Table3.open();
  EXPECT_FALSE(DM1.Table1.active());
  EXPECT_EQ(DM1.Table3.recordCount(), 7u) << "both projects' units";
  DM1.Table1.open();
  DM1.Table1.first();
  EXPECT_EQ(DM1.Table3.recordCount(), 6u);
  DM1.Table1.close();
  EXPECT_EQ(DM1.Table3.recordCount(), 7u);
}

TEST_F(DataModuleTest, DetailOfAnEmptyMasterIsEmpty) {
  {
    DM1.Table1.open();
    while (!DM1.Table1.isEmpty()) DM1.Table1.remove();
  }
  DM1.Table3.open();
  DM1.Table4.open();
  DM1.Table5.open();
  EXPECT_TRUE(DM1.Table3.isEmpty());
  EXPECT_TRUE(DM1.Table4.isEmpty());
  EXPECT_TRUE(DM1.Table5.isEmpty());
}

TEST_F(DataModuleTest, UnitRowsShowTheirFloorName) {
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table3.setIndexName("IPSTV");
  std::vector<std::string> names = column(DM1.Table3, "NameT");
  EXPECT_EQ(names, (std::vector<std::string>{"همكف", "همكف", "اول", "اول", "دوم", "دوم"}));
  EXPECT_TRUE(DM1.Table3.fieldByName("NameT").readOnly());
}

TEST_F(DataModuleTest, WallRowsShowNamesAreaAndUValue) {
  DM1.Table5.open();  // master closed: every wall
  DM1.Table5.setIndexName("IDXJD1");
  struct Case {
    double key[8];
    const char* Nnjedar;
    const char* Ngjedar;
    long Mmasa;
    double Z_z;
    const char* NameFaza;
  };
  const Case cases[] = {
      // floor 0, unit 1, reception: external north wall
      {{1, 1, 0, 1, 1, 0, 1, 0}, "خارجي", "شمالي", 130, 0.301, "پذيرايي"},
      // floor 0, unit 1, reception: floor on the ground (no orientation)
      {{1, 1, 0, 1, 1, 4, 0, -1}, "متصل به زمين", "", 320, 0.173, "پذيرايي"},
      // floor 1, unit 1, reception: floor off the ground
      {{1, 1, 1, 1, 1, 4, 1, -1}, "منفصل از زمين", "", 40, 0.159, "پذيرايي"},
      // floor 2, unit 1, reception: false ceiling shows its own area and U-value
      {{1, 1, 2, 1, 1, 3, 1, 1}, "خارجي", "كاذب", 320, 0.173, "پذيرايي"},
      // floor 2, unit 1, kitchen: normal roof
      {{1, 1, 2, 1, 13, 3, 1, 0}, "خارجي", "معمولي", 110, 0.173, "آشپزخانه"},
  };
  for (const Case& c : cases) {
    pdx::Row key(std::begin(c.key), std::end(c.key));
    ASSERT_TRUE(DM1.Table5.findKey(key)) << c.Ngjedar;
    EXPECT_EQ(DM1.Table5.fieldByName("Nnjedar").asString(), c.Nnjedar);
    EXPECT_EQ(DM1.Table5.fieldByName("Ngjedar").asString(), c.Ngjedar);
    EXPECT_EQ(DM1.Table5.fieldByName("Mmasa").asInteger(), c.Mmasa);
    EXPECT_EQ(DM1.Table5.fieldByName("Z_z").asFloat(), c.Z_z);
    EXPECT_EQ(DM1.Table5.fieldByName("NameFaza").asString(), c.NameFaza);
  }
  EXPECT_THROW(DM1.Table5.fieldByName("Mmasa").setInteger(1), db::Error);
}

// Every exact lookup the windows, the floor copy and the booklet make, on its index.
TEST_F(DataModuleTest, ExactLookupsOnEveryIndexInUse) {
  struct Case {
    db::Table* cursor;
    const char* index;
    pdx::Row key;
    std::size_t rowsWithKey;  // rows of the whole table sharing the key
  };
  const Case cases[] = {
      {&DM1.Table3, "IDXVH", {1.0, 1.0, 2.0}, 3},
      {&DM1.Table3, "idxvh", {1.0, 1.0, 2.0}, 3},
      {&DM1.Table3, "IPSTV", {1.0, 1.0, 2.0, 1.0}, 1},
      {&DM1.Table3, "IPT", {1.0, 0.0}, 2},
      {&DM1.Table3, "ISHS", {1.0, 1.0}, 6},
      {&DM1.Table3, "ISHP", {1.0}, 6},
      {&DM1.Table4, "IDXFZ", {1.0, 1.0, 1.0, 13.0}, 3},
      {&DM1.Table4, "IDXFZ1", {1.0, 1.0, 2.0}, 16},
      {&DM1.Table4, "IPSTV", {1.0, 1.0, 0.0, 2.0}, 2},
      {&DM1.Table4, "IPSTVF", {1.0, 1.0, 0.0, 2.0, 45.0}, 1},
      {&DM1.Table4, "IFz", {std::string("حمام")}, 5},
      {&DM1.Table5, "IDXJD1", {1.0, 1.0, 2.0, 1.0, 1.0, 3.0, 1.0, 1.0}, 1},
      {&DM1.Table5, "IDXJEDAR", {1.0, 1.0, 1.0, 1.0}, 15},
      {&DM1.Table5, "IPSTVF", {1.0, 1.0, 0.0, 2.0, 45.0}, 5},
      {&DM1.Table11, "idxfz1", {1.0, 1.0, 1.0}, 21},
      {&DM1.Table14, "IDXJEDAR", {1.0, 1.0, 2.0, 21.0}, 4},
      {&DM1.Table8, "", {std::int64_t{13}}, 1},
      {&DM1.Table8, "IFaza", {std::string("آشپزخانه")}, 1},
      {&DM1.Table7, "", {std::string("تبريز")}, 1},
      {&DM1.Table13, "IST", {1.0, 3.0}, 1},
      {&DM1.Table2, "", {1.0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor->name() + " on " + c.index);
    c.cursor->setIndexName(c.index);
    c.cursor->open();  // masters closed: the whole table
    std::size_t found = 0;
    if (c.cursor->findKey(c.key)) {
      const std::vector<std::string> fields = c.cursor->indexFields();
      for (; !c.cursor->eof(); c.cursor->next()) {
        bool same = true;
        for (std::size_t k = 0; k < c.key.size(); ++k)
          same = same && db::sameValue(c.cursor->fieldByName(fields[k]).value(), c.key[k]);
        if (!same) break;
        ++found;
      }
    }
    EXPECT_EQ(found, c.rowsWithKey);
    c.cursor->close();
  }
}

TEST_F(DataModuleTest, ProtectedThemeTablesOpenWithTheRegisteredPassword) {
  DM1.Table16.open();
  EXPECT_EQ(DM1.Table16.recordCount(), 1u);
  DM1.Table17.open();
  EXPECT_EQ(DM1.Table17.fieldByName("FldScreenF").asString(), "mitra");

  db::Session bare;
  TDM1 other(bare);
  other.setDataFolder(dir.str());
  EXPECT_ANY_THROW(other.Table16.open());
}

}  // namespace
}  // namespace store
