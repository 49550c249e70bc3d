// Calculated and looked-up fields: recomputed for every row fetched (also for rows a grid
// reads without moving), read-only to everyone but the calculation, sized as declared.
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace dbtest {
namespace {

class DerivedFieldsTest : public BuildingFixture {
 protected:
  // Units come out under IPSTV as project 7 floor -1, 7 floor 0, 8 floor 3 and 9 floor 1; the
  // tests count on these positions. The walls carry the space codes 1 and 2.
  void SetUp() override {
    addProject(7, "A project name");
    addProject(8, "Beta");
    addUnit(7, -1, 1);
    addUnit(7, 0, 1);
    addUnit(8, 3, 1);
    addUnit(9, 1, 1);  // a unit whose project is gone
    addSpace(7, 0, 1, 1, "hall");
    addWall(7, 0, 1, 1, 0, 1, 0);
    addWall(7, 0, 1, 2, 3, 1, 1);
    db::Table names(database);
    names.setTableName("faza.db");
    names.open();
    for (const char* n : {"hall", "kitchen"}) {
      // Codefaza is not set because the table numbers it. The order of the names matters: hall
      // must get 1 and kitchen 2 to match the codes of the walls.
      names.append();
      names.fieldByName("Faza").setString(n);
      names.post();
    }
  }
};

TEST_F(DerivedFieldsTest, CalculatedFieldIsRecomputedForEveryRowFetched) {
  db::Table units(database, "Table3");
  units.setTableName("bankvh.DB");
  units.setIndexName("IPSTV");
  int calls = 0;
  // The counter is captured by reference, so the test can tell a recomputation from a plain read.
  units.addCalculatedField(text("NameT", 15), [&](db::Dataset& d) -> pdx::Value {
    ++calls;
    double floor = d.fieldByName("Tabage").asFloat();
    return floor == 0 ? std::string("ground") : "floor " + db::numberText(floor);
  });
  units.open();
  EXPECT_EQ(units.fieldByName("NameT").asString(), "floor -1");
  units.next();
  EXPECT_EQ(units.fieldByName("NameT").asString(), "ground");
  int before = calls;
  units.fieldByName("NameT").asString();  // reading again does not recompute
  EXPECT_EQ(calls, before);
  // A grid reads other rows without moving the cursor.
  std::vector<db::Field*> fields = units.fields();
  ASSERT_EQ(fields.back()->name(), "NameT");
  // rowValues() puts derived values last, so back() is NameT. Position 2 is project 8 on floor 3,
  // while the cursor stays on position 1.
  EXPECT_EQ(std::get<std::string>(units.rowValues(2).back()), "floor 3");
  EXPECT_EQ(units.position(), 1u);
  EXPECT_EQ(units.fieldByName("NameT").asString(), "ground");
  // Setting a field while editing recomputes.
  units.edit();
  // Floor 2 exists only in the edit buffer. The cancel below loads the stored row again, and with
  // it the name for floor 0.
  units.fieldByName("Tabage").setFloat(2);
  EXPECT_EQ(units.fieldByName("NameT").asString(), "floor 2");
  units.cancel();
  EXPECT_EQ(units.fieldByName("NameT").asString(), "ground");
  // Refused because no calculation is running at this point; the same call inside one would be
  // accepted.
  EXPECT_THROW(units.fieldByName("NameT").setString("x"), db::Error);
  EXPECT_TRUE(units.fieldByName("NameT").readOnly());
}

TEST_F(DerivedFieldsTest, OnCalcFieldsSetsSeveralFieldsAndUnsetOnesStayEmpty) {
  db::Table walls(database, "Table5");
  walls.setTableName("bankjd.DB");
  // Neither field has a function of its own, so both depend on the handler below for their values.
  walls.addCalculatedField(text("Ngjedar", 15));
  walls.addCalculatedField({"Mmasa", pdx::FieldType::Long, 4});
  walls.setOnCalcFields([](db::Dataset& d) {
    // The first wall has kind 0 and the second kind 3, so only the second row gets a text and the
    // first shows null.
    if (d.fieldByName("Id_jedar").asInteger() == 3) d.fieldByName("Ngjedar").setString("roof");
    d.fieldByName("Mmasa").setFloat(d.fieldByName("Masa1").asFloat() + 0.5);  // 100.5 -> 100
    EXPECT_THROW(d.fieldByName("Masa1").setFloat(1), db::Error);              // stored fields are not the calculation's
  });
  walls.open();
  EXPECT_TRUE(walls.fieldByName("Ngjedar").isNull());
  EXPECT_EQ(walls.fieldByName("Mmasa").value(), pdx::Value(std::int64_t{100}));
  walls.next();
  EXPECT_EQ(walls.fieldByName("Ngjedar").asString(), "roof");
  // The dataset is open here, which alone is enough for the refusal; the name itself clashes with
  // nothing.
  EXPECT_THROW(walls.addCalculatedField(text("Late")), db::Error);  // declared while closed only
}

TEST_F(DerivedFieldsTest, LookupFieldReadsAnotherCursorAndIsCutToItsSize) {
  db::Table projects(database, "Table1");
  projects.setTableName("Bank1.DB");
  db::Table units(database, "Table3");
  units.setTableName("bankvh.DB");
  units.setIndexName("IPSTV");
  // The lookup matches Shproje of the unit with SHPROJE of the other cursor and takes NAME. The
  // empty table name is required, since a dataset is given.
  units.addLookupField(text("Name Projec", 10), {"Shproje", &projects, {}, "SHPROJE", "NAME"});
  projects.open();
  units.open();
  // "A project name" is cut to the ten characters declared, which leaves the blank at the end.
  EXPECT_EQ(units.fieldByName("Name Projec").asString(), "A project ");
  units.last();  // project 9 does not exist
  EXPECT_TRUE(units.fieldByName("Name Projec").isNull());
  units.prior();
  EXPECT_EQ(units.fieldByName("Name Projec").asString(), "Beta");
  EXPECT_EQ(projects.position(), 0u);  // the lookup cursor did not move
  projects.close();                    // a closed lookup cursor gives nothing
  // The cursor is moved so that the row is fetched and its lookup computed again. Position 1
  // belongs to project 7, whose name was found while the other cursor was open.
  units.first();
  units.next();
  EXPECT_TRUE(units.fieldByName("Name Projec").isNull());
}

TEST_F(DerivedFieldsTest, LookupFieldByTableNameAndCalculationsThatUseIt) {
  db::Table walls(database, "Table5");
  walls.setTableName("bankjd.DB");
  // With a table name no second cursor is needed. The key is a Number on the wall and an AutoInc
  // in faza.db, so this also covers the conversion of the key.
  walls.addLookupField(text("NameFaza", 15), {"CodeFaza", nullptr, "faza.db", "Codefaza", "Faza"});
  walls.addCalculatedField(text("Label", 30), [](db::Dataset& d) -> pdx::Value {
    // Works because lookups are filled before any calculation runs, whatever the order of
    // declaration.
    return d.fieldByName("NameFaza").asString() + "/" + d.fieldByName("Jedare").asString();
  });
  walls.open();
  EXPECT_EQ(walls.fieldByName("NameFaza").asString(), "hall");
  EXPECT_EQ(walls.fieldByName("Label").asString(), "hall/wall");
  walls.next();
  EXPECT_EQ(walls.fieldByName("NameFaza").asString(), "kitchen");
  EXPECT_THROW(walls.fieldByName("NameFaza").setString("x"), db::Error);
}

TEST_F(DerivedFieldsTest, BadDeclarationsAreRefused) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  // The first declaration names no source, and the second pairs two key fields with one lookup key
  // field. Both are refused before anything is stored, so the same name can be tried twice.
  EXPECT_THROW(t.addLookupField(text("X"), {"Shproje", nullptr, {}, "SHPROJE", "NAME"}), db::Error);
  EXPECT_THROW(t.addLookupField(text("X"), {"Shproje;Shsk", nullptr, "Bank1.DB", "SHPROJE", "NAME"}), db::Error);
  // The declaration itself is accepted; the clash shows when the dataset is opened and its names
  // are indexed. The failed opening must leave the dataset closed.
  t.addCalculatedField(text("Tabage"));  // clashes with a stored field
  EXPECT_THROW(t.open(), db::Error);
  EXPECT_FALSE(t.active());
}

}  // namespace
}  // namespace dbtest
