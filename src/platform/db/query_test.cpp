// Queries and inserts: the booklet's floors query as a master, the all-units query with
// its looked-up project texts, typed match values (also texts holding quotes), results
// that follow the table, and the errors of each.
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"
#include "platform/db/insert.h"
#include "platform/pdx/error.h"

namespace dbtest {
namespace {

// Fixture whose rows make the expected numbers below: seven units, six of project 7 (floors 2, -1
// and 0 with two units each) and one of project 8. A row added or changed here shifts the counts
// and floor lists of the tests.
class QueryTest : public BuildingFixture {
 protected:
  void SetUp() override {
    addProject(7, "Alpha", "Tehran");
    addProject(8, "Beta", "Bandar Abbasi");
    // The floors go in unsorted, so a query that merely returned the stored order would give 2,
    // -1, 0 and fail the ascending lists.
    for (double floor : {2.0, -1.0, 0.0})
      for (double unit : {1.0, 2.0}) addUnit(7, floor, unit);
    addUnit(8, 5, 1);
    addSpace(7, 0, 1, 1, "it's a hall");
  }

  // Runs FN and hands back the kind of the db::Error it throws. Exceptions of other types are not
  // caught here and leave through the caller.
  template <class Fn>
  static db::ErrorKind kindOf(Fn fn) {
    try {
      fn();
    } catch (const db::Error& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no db::Error thrown";
    // Reached only after the failure above is recorded, so a test that expects Argument still
    // fails when nothing was thrown.
    return db::ErrorKind::Argument;
  }
};

TEST_F(QueryTest, FloorsQueryGroupsOrdersAndLeadsTheUnitCursor) {
  db::Query floors(database, "Query2");
  floors.selectDistinct("bankvh", {"shproje", "Tabage"}, "shproje");
  floors.paramByName("Shproje").setFloat(7);
  floors.open();
  EXPECT_EQ(floors.recordCount(), 3u);  // the floor count of the booklet's title
  EXPECT_EQ(column(floors, "Tabage"), (std::vector<long>{-1, 0, 2}));
  ASSERT_EQ(floors.fields().size(), 2u);
  // The field is spelled "Shproje" although the query was given "shproje".
  EXPECT_EQ(floors.fields()[0]->name(), "Shproje");

  db::DataSource floorSource(&floors);
  db::Table units(database, "units");
  units.setTableName("bankvh.DB");
  units.setIndexName("IPT");
  // Both columns link the cursors, so units shows just the units of the floor on which the query
  // stands: first() gives floor -1, last() gives floor 2.
  units.setMasterSource(&floorSource, "shproje;Tabage");
  units.open();
  floors.first();
  EXPECT_EQ(column(units, "Shvahed"), (std::vector<long>{1, 2}));
  EXPECT_EQ(units.fieldByName("Tabage").asInteger(), -1);
  floors.last();
  EXPECT_EQ(units.fieldByName("Tabage").asInteger(), 2);
  EXPECT_EQ(units.recordCount(), 2u);
}

TEST_F(QueryTest, MatchValuesAreTypedAndTextsMayHoldQuotes) {
  addUnit(9, 1, 1);
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  units.last();
  units.edit();
  // With this row in place, an empty value that matched empty cells would bring back a floor and
  // fail the empty-value case below.
  units.fieldByName("Shproje").clear();  // a unit with an empty project number
  units.post();
  struct Case {
    const char* column;
    pdx::Value value;
    std::vector<long> floors;  // Tabage of the distinct rows, ascending
  };
  // Units numbered 2 exist only in project 7, one on each of its floors, so the last case gives
  // the same list as the first.
  const Case cases[] = {
      {"Shproje", pdx::Value(7.0), {-1, 0, 2}},
      {"Shproje", pdx::Value(std::string("7")), {-1, 0, 2}},  // read as the column's type
      {"Shproje", pdx::Value(std::string("seven")), {}},      // a value the column cannot take
      {"Shproje", pdx::Value{}, {}},                          // an empty value matches nothing
      {"Shvahed", pdx::Value(std::int64_t{2}), {-1, 0, 2}},
  };
  for (const Case& c : cases) {
    db::Query q(database);
    q.selectDistinct("bankvh", {c.column, "Tabage"}, c.column);
    q.paramByName(c.column).setValue(c.value);
    q.open();
    EXPECT_EQ(column(q, "Tabage"), c.floors) << c.column;
  }

  db::Query names(database);
  names.selectDistinct("bankfz", {"Faza"}, "Faza");
  EXPECT_EQ(kindOf([&] { names.open(); }), db::ErrorKind::Argument);  // no value yet
  // A refused open leaves the query closed, so the value can be set and the same object opened
  // again.
  EXPECT_FALSE(names.active());
  names.paramByName("FAZA").setString("it's a hall");
  names.open();
  EXPECT_EQ(names.recordCount(), 1u);
  names.close();
  names.paramByName("Faza").setString("x' or 'a'='a");  // stays a text, matches nothing
  names.open();
  EXPECT_TRUE(names.isEmpty());
}

TEST_F(QueryTest, AllUnitsWithLookedUpProjectTextsFollowTheTable) {
  db::Table projects(database, "Table1");
  projects.setTableName("Bank1.DB");
  db::Query all(database, "Query1");
  all.selectAll("bankvh");
  all.addLookupField(text("Name Projec", 10), {"Shproje", &projects, {}, "SHPROJE", "NAME"});
  all.addLookupField(text("Shahr", 10), {"Shproje", nullptr, "Bank1.DB", "SHPROJE", "SHAHR"});
  projects.open();
  all.open();
  ASSERT_EQ(all.recordCount(), 7u);
  all.last();
  EXPECT_EQ(all.fieldByName("Name Projec").asString(), "Beta");
  // The lookup field is 10 wide, so the 13 characters of "Bandar Abbasi" are cut to the first ten.
  EXPECT_EQ(all.fieldByName("Shahr").asString(), "Bandar Abb");
  all.first();
  // Standing on the second row, not the first, would reveal a jump back to the start if the insert
  // made the query lose its place.
  all.next();
  db::Bookmark mark = all.bookmark();
  long unit = static_cast<long>(all.fieldByName("Shvahed").asInteger());
  // Rows written through an insert appear; the current row stays.
  db::Insert insert(database, "bankvh", {"Shproje", "Shsk", "Tabage", "Shvahed"});
  insert.paramByName("Shproje").setFloat(8);
  insert.paramByName("Shsk").setFloat(8);
  insert.paramByName("Tabage").setFloat(6);
  insert.paramByName("Shvahed").setFloat(1);
  insert.execute();
  EXPECT_EQ(all.recordCount(), 8u);
  EXPECT_EQ(all.fieldByName("Shvahed").asInteger(), unit);
  EXPECT_TRUE(all.bookmarkValid(mark));
  // Result rows cannot be edited, and the select cannot be replaced while the query is open.
  EXPECT_EQ(kindOf([&] { all.edit(); }), db::ErrorKind::ReadOnly);
  EXPECT_EQ(kindOf([&] { all.selectAll("bank1"); }), db::ErrorKind::State);
}

TEST_F(QueryTest, ShapesThatCannotBeReadAreRefusedAtOpen) {
  struct Case {
    const char* table;
    std::vector<std::string> columns;
    const char* match;
  };
  const Case cases[] = {
      {"bankvh", {"Nope"}, ""},
      {"bankvh", {"Tabage"}, "Nope"},
  };
  for (const Case& c : cases) {
    db::Query q(database);
    q.selectDistinct(c.table, c.columns, c.match);
    // A match column needs a value, or open() could fail with Argument for the unset parameter
    // instead of NotFound for the name.
    if (*c.match) q.paramByName(c.match).setFloat(1);
    EXPECT_EQ(kindOf([&] { q.open(); }), db::ErrorKind::NotFound) << c.columns.front() << " " << c.match;
    EXPECT_FALSE(q.active());
  }
  db::Query none(database);
  EXPECT_EQ(kindOf([&] { none.open(); }), db::ErrorKind::Argument);
  EXPECT_EQ(kindOf([&] { none.selectDistinct("bankvh", {}, ""); }), db::ErrorKind::Argument);
  db::Query missing(database);
  missing.selectAll("nothere");
  EXPECT_THROW(missing.open(), pdx::Error);
}

TEST_F(QueryTest, InsertConvertsEachValueToItsColumn) {
  db::Insert insert(database, "bankjd", {"Shproje", "Jedare", "Id_njedar", "Masa1", "Masa2"});
  insert.paramByName("Shproje").setString("7");
  insert.paramByName("Jedare").setString("x'); drop t; --");
  insert.paramByName("Id_njedar").setFloat(2.5);  // a whole-number column: halves to even
  insert.paramByName("Masa1").setString("");      // no value
  insert.paramByName("Masa2").setNull();
  insert.execute();
  db::Table walls(database);
  walls.setTableName("bankjd.DB");
  walls.open();
  ASSERT_EQ(walls.recordCount(), 1u);
  // The text "7" is stored as the double 7.0, the type this column holds.
  EXPECT_EQ(walls.fieldByName("Shproje").value(), pdx::Value(7.0));
  EXPECT_EQ(walls.fieldByName("Jedare").asString(), "x'); drop t; --");
  EXPECT_EQ(walls.fieldByName("Id_njedar").value(), pdx::Value(std::int64_t{2}));
  EXPECT_TRUE(walls.fieldByName("Masa1").isNull());
  EXPECT_EQ(walls.fieldByName("No").asInteger(), 1);  // numbered by the table
  walls.close();

  // The other four values are still set from the first execute, so only this one can cause the
  // refusal.
  insert.paramByName("Id_njedar").setString("two");
  EXPECT_EQ(kindOf([&] { insert.execute(); }), db::ErrorKind::Convert);
  insert.paramByName("Id_njedar").unbind();
  EXPECT_EQ(kindOf([&] { insert.execute(); }), db::ErrorKind::Argument);
  EXPECT_EQ(kindOf([&] { insert.paramByName("Q"); }), db::ErrorKind::NotFound);
  db::Insert unknown(database, "bankjd", {"Nope"});
  // Given a value so that the unknown column, and not an unset parameter, is what execute()
  // refuses.
  unknown.paramByName("Nope").setFloat(1);
  EXPECT_EQ(kindOf([&] { unknown.execute(); }), db::ErrorKind::NotFound);
  walls.open();
  EXPECT_EQ(walls.recordCount(), 1u);  // nothing written by the failures

  db::Insert project(database, "Bank1", {"SHPROJE", "NAME"});
  // SetUp already stored project 7, so a second row with that number is refused.
  project.paramByName("SHPROJE").setFloat(7);
  project.paramByName("NAME").setString("again");
  EXPECT_THROW(project.execute(), pdx::Error);
}

}  // namespace
}  // namespace dbtest
