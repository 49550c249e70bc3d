// Queries and insert statements: the booklet's floors query as a master, the all-units
// query with its looked-up project texts, parameters (also texts holding quotes), results
// that follow the table, and the errors of each.
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/pdx/error.h"

namespace dbtest {
namespace {

class QueryTest : public BuildingFixture {
 protected:
  void SetUp() override {
    addProject(7, "Alpha", "Tehran");
    addProject(8, "Beta", "Bandar Abbasi");
    for (double floor : {2.0, -1.0, 0.0})
      for (double unit : {1.0, 2.0}) addUnit(7, floor, unit);
    addUnit(8, 5, 1);
    addSpace(7, 0, 1, 1, "it's a hall");
  }

  template <class Fn>
  static db::ErrorKind kindOf(Fn fn) {
    try {
      fn();
    } catch (const db::Error& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no db::Error thrown";
    return db::ErrorKind::Argument;
  }
};

TEST_F(QueryTest, FloorsQueryGroupsOrdersAndLeadsTheUnitCursor) {
  db::Query floors(database, "Query2");
  floors.clearSql();
  floors.addSqlLine("select shproje,Tabage from bankvh");
  floors.addSqlLine("Where shproje=" + std::string("7"));
  floors.addSqlLine("group by shproje,Tabage");
  floors.addSqlLine("order by shproje,Tabage");
  floors.open();
  EXPECT_EQ(floors.recordCount(), 3u);  // the floor count of the booklet's title
  EXPECT_EQ(column(floors, "Tabage"), (std::vector<long>{-1, 0, 2}));
  ASSERT_EQ(floors.fields().size(), 2u);
  EXPECT_EQ(floors.fields()[0]->name(), "Shproje");

  db::DataSource floorSource(&floors);
  db::Table units(database, "units");
  units.setTableName("bankvh.DB");
  units.setIndexName("IPT");
  units.setMasterSource(&floorSource, "shproje;Tabage");
  units.open();
  floors.first();
  EXPECT_EQ(column(units, "Shvahed"), (std::vector<long>{1, 2}));
  EXPECT_EQ(units.fieldByName("Tabage").asInteger(), -1);
  floors.last();
  EXPECT_EQ(units.fieldByName("Tabage").asInteger(), 2);
  EXPECT_EQ(units.recordCount(), 2u);
}

TEST_F(QueryTest, ParametersAreTypedValuesAndTextsMayHoldQuotes) {
  db::Query q(database);
  q.setSql("select * from bankfz where Faza = :name");
  ASSERT_EQ(q.params().size(), 1u);
  EXPECT_EQ(kindOf([&] { q.open(); }), db::ErrorKind::Argument);  // no value yet
  q.paramByName("NAME").setString("it's a hall");
  q.open();
  EXPECT_EQ(q.recordCount(), 1u);
  q.close();
  q.paramByName("name").setString("x' or 'a'='a");  // stays a text, matches nothing
  q.open();
  EXPECT_TRUE(q.isEmpty());
  q.close();

  q.setSql("select Shvahed, Tabage from bankvh where Shproje = :P and Tabage > :F order by Tabage desc, Shvahed");
  q.paramByName("P").setInteger(7);
  q.paramByName("F").setString("-1");  // read as the column's type
  q.open();
  EXPECT_EQ(column(q, "Tabage"), (std::vector<long>{2, 2, 0, 0}));
  EXPECT_EQ(column(q, "Shvahed"), (std::vector<long>{1, 2, 1, 2}));
}

TEST_F(QueryTest, ConditionsWithOrNotAndEmptyValues) {
  addUnit(9, 1, 1);
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  units.last();
  units.edit();
  units.fieldByName("Sf").clear();
  units.post();
  struct Case {
    const char* where;
    std::size_t rows;
  };
  const Case cases[] = {
      {"Shproje = 8 or Tabage = -1", 3},
      {"not Shproje = 7", 2},
      {"Sf is null", 1},
      {"Sf is not null and Shproje <> 7", 1},
      {"Sf = 10", 7},  // an empty value equals nothing
      {"Shproje = '7'", 6},
      {"Shproje = 'seven'", 0},
      {"(Tabage >= 0 and Tabage <= 2) and Shvahed != 2", 3},
  };
  for (const Case& c : cases) {
    db::Query q(database);
    q.setSql(std::string("select * from bankvh where ") + c.where);
    q.open();
    EXPECT_EQ(q.recordCount(), c.rows) << c.where;
  }
}

TEST_F(QueryTest, AllUnitsWithLookedUpProjectTextsFollowTheTable) {
  db::Table projects(database, "Table1");
  projects.setTableName("Bank1.DB");
  db::Query all(database, "Query1");
  all.setSql("select * from  bankvh");
  all.addLookupField(text("Name Projec", 10), {"Shproje", &projects, {}, "SHPROJE", "NAME"});
  all.addLookupField(text("Shahr", 10), {"Shproje", nullptr, "Bank1.DB", "SHPROJE", "SHAHR"});
  projects.open();
  all.open();
  ASSERT_EQ(all.recordCount(), 7u);
  all.last();
  EXPECT_EQ(all.fieldByName("Name Projec").asString(), "Beta");
  EXPECT_EQ(all.fieldByName("Shahr").asString(), "Bandar Abb");
  all.first();
  all.next();
  db::Bookmark mark = all.bookmark();
  long unit = static_cast<long>(all.fieldByName("Shvahed").asInteger());
  // Rows written through a statement appear; the current row stays.
  db::Statement insert(database, "insert into bankvh (Shproje, Shsk, Tabage, Shvahed) values (:P, :P2, :N, :U)");
  insert.paramByName("P").setFloat(8);
  insert.paramByName("P2").setFloat(8);
  insert.paramByName("N").setFloat(6);
  insert.paramByName("U").setFloat(1);
  insert.execute();
  EXPECT_EQ(all.recordCount(), 8u);
  EXPECT_EQ(all.fieldByName("Shvahed").asInteger(), unit);
  EXPECT_TRUE(all.bookmarkValid(mark));
  EXPECT_EQ(kindOf([&] { all.edit(); }), db::ErrorKind::ReadOnly);
  EXPECT_EQ(kindOf([&] { all.setSql("select * from bank1"); }), db::ErrorKind::State);
}

TEST_F(QueryTest, TextsThatCannotBeRunAreRefusedAtOpen) {
  const char* texts[] = {
      "select Nope from bankvh",
      "select * from bankvh where Nope = 1",
      "select * from bankvh group by Tabage",
      "select Shvahed, Tabage from bankvh group by Tabage",
      "select Tabage from bankvh order by Shvahed",
      "select * from bankvh where",
      "insert into bankvh (Tabage) values (:T)",
      "   ",
  };
  for (const char* text : texts) {
    db::Query q(database);
    q.setSql(text);
    EXPECT_THROW(q.open(), db::Error) << text;
    EXPECT_FALSE(q.active()) << text;
  }
  db::Query missing(database);
  missing.setSql("select * from nothere");
  EXPECT_THROW(missing.open(), pdx::Error);
}

TEST_F(QueryTest, StatementConvertsEachValueToItsColumn) {
  db::Statement insert(database,
                       "insert into bankjd (Shproje, Jedare, Id_njedar, Masa1, Masa2) values (:P, :J, :S, :M, :M2)");
  insert.paramByName("P").setString("7");
  insert.paramByName("J").setString("x'); drop t; --");
  insert.paramByName("S").setFloat(2.5);  // a whole-number column: halves to even
  insert.paramByName("M").setString("");  // no value
  insert.paramByName("M2").setNull();
  insert.execute();
  db::Table walls(database);
  walls.setTableName("bankjd.DB");
  walls.open();
  ASSERT_EQ(walls.recordCount(), 1u);
  EXPECT_EQ(walls.fieldByName("Shproje").value(), pdx::Value(7.0));
  EXPECT_EQ(walls.fieldByName("Jedare").asString(), "x'); drop t; --");
  EXPECT_EQ(walls.fieldByName("Id_njedar").value(), pdx::Value(std::int64_t{2}));
  EXPECT_TRUE(walls.fieldByName("Masa1").isNull());
  EXPECT_EQ(walls.fieldByName("No").asInteger(), 1);  // numbered by the table
  walls.close();

  insert.paramByName("S").setString("two");
  EXPECT_EQ(kindOf([&] { insert.execute(); }), db::ErrorKind::Convert);
  insert.paramByName("S").unbind();
  EXPECT_EQ(kindOf([&] { insert.execute(); }), db::ErrorKind::Argument);
  EXPECT_EQ(kindOf([&] { insert.paramByName("Q"); }), db::ErrorKind::NotFound);
  db::Statement unknown(database, "insert into bankjd (Nope) values (:N)");
  unknown.paramByName("N").setFloat(1);
  EXPECT_EQ(kindOf([&] { unknown.execute(); }), db::ErrorKind::NotFound);
  EXPECT_EQ(kindOf([&] { db::Statement(database, "select * from bankjd"); }), db::ErrorKind::Argument);
  walls.open();
  EXPECT_EQ(walls.recordCount(), 1u);  // nothing written by the failures

  db::Statement project(database, "insert into Bank1 (SHPROJE, NAME) values (:P, :N)");
  project.paramByName("P").setFloat(7);
  project.paramByName("N").setString("again");
  EXPECT_THROW(project.execute(), pdx::Error);
}

}  // namespace
}  // namespace dbtest
