// Data sources: what a bound view is told, the life of subscriptions, and the cascade
// through master-detail links.
#include "platform/db/data_source.h"

#include <string>
#include <vector>

#include "platform/db/db_test_support.h"

namespace dbtest {
namespace {

// A field change carries the field's name too, so a log can show which field was set.
std::string nameOf(const db::Notification& n) {
  switch (n.change) {
    case db::Change::Active:
      return "active";
    case db::Change::Scrolled:
      return "scrolled";
    case db::Change::Data:
      return "data";
    case db::Change::State:
      return "state";
    case db::Change::Field:
      return "field:" + n.field->name();
  }
  return "?";
}

// Projects 7 and 8 have one unit each, and `units` follows `projects` through `ds1` on SHPROJE, so
// moving the master from 7 to 8 changes the detail's rows.
class DataSourceTest : public BuildingFixture {
 protected:
  void SetUp() override {
    addProject(7, "Alpha");
    addProject(8, "Beta");
    addUnit(7, 0, 1);
    addUnit(8, 0, 1);
    projects.setTableName("Bank1.DB");
    units.setTableName("bankvh.DB");
    units.setIndexName("ISHP");
    units.setMasterSource(&ds1, "SHPROJE");
  }

  // The callback keeps a reference to the log, so the log must be declared before the subscription
  // that writes to it.
  db::Subscription record(db::DataSource& source, std::vector<std::string>& log) {
    return source.subscribe([&log](const db::Notification& n) { log.push_back(nameOf(n)); });
  }

  db::Table projects{database, "Table1"};
  db::Table units{database, "Table3"};
  // Declared after the tables, so the sources are destroyed first and detach from tables that
  // still exist.
  db::DataSource ds1{&projects};
  db::DataSource ds3{&units};
};

TEST_F(DataSourceTest, ViewIsToldOfEveryKindOfChange) {
  std::vector<std::string> log;
  auto sub = record(ds1, log);
  projects.open();
  projects.next();
  projects.next();  // at the end: nothing moved, nothing told
  projects.edit();
  projects.fieldByName("NAME").setString("Gamma");
  projects.post();
  projects.close();
  // Opening gives the first "active", the one real move "scrolled", and edit "state"; post then
  // tells of the data before the return to browsing, and close gives the last "active".
  EXPECT_EQ(log, (std::vector<std::string>{"active", "scrolled", "state", "field:NAME", "data", "state", "active"}));
}

TEST_F(DataSourceTest, WritesThroughAnotherCursorAreAnnouncedOnceUntilRead) {
  projects.open();
  std::vector<std::string> log;
  auto sub = record(ds1, log);
  addProject(9, "Gamma");
  addProject(10, "Delta");  // still unread: no second announcement
  EXPECT_EQ(log, (std::vector<std::string>{"data"}));
  // Counting the rows reads the two added to the original two, which arms the announcement again:
  // the next write makes the second log entry.
  EXPECT_EQ(projects.recordCount(), 4u);
  addProject(11, "Epsilon");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(DataSourceTest, DetailViewsHearWhenTheMasterMoves) {
  projects.open();
  units.open();
  std::vector<std::string> log;
  std::vector<long> seen;
  auto sub = ds3.subscribe([&](const db::Notification& n) {
    log.push_back(nameOf(n));
    seen.push_back(static_cast<long>(units.fieldByName("Shproje").asInteger()));  // views read at once
  });
  projects.next();
  EXPECT_EQ(log, (std::vector<std::string>{"data"}));
  // The 8 was read inside the callback, so the detail had already followed the master when its
  // view was told.
  EXPECT_EQ(seen, (std::vector<long>{8}));
}

TEST_F(DataSourceTest, SubscriptionsEndWhenResetOrDestroyedAndOutliveTheirSource) {
  std::vector<std::string> log;
  {
    auto sub = record(ds1, log);
    EXPECT_TRUE(sub.active());
    sub.reset();
    EXPECT_FALSE(sub.active());
    projects.open();
  }
  EXPECT_TRUE(log.empty());
  db::Subscription survivor;
  {
    db::DataSource temporary(&projects);
    survivor = record(temporary, log);
  }
  // The registry died with `temporary`, so the weak link finds nothing, although `projects` itself
  // is still open.
  EXPECT_FALSE(survivor.active());
  projects.next();
  EXPECT_TRUE(log.empty());
}

TEST_F(DataSourceTest, DatasetDestroyedLeavesTheSourceEmpty) {
  std::vector<std::string> log;
  db::DataSource source;
  auto sub = source.subscribe([&](const db::Notification& n) { log.push_back(nameOf(n) + (n.dataset ? "+" : "-")); });
  {
    db::Table t(database);
    t.setTableName("Bank1.DB");
    source.setDataset(&t);
    t.open();
  }
  EXPECT_EQ(source.dataset(), nullptr);
  // Pointing the source at the table and opening it give two entries; the table's end gives two
  // more, the close with the dataset still set and then the notice with none.
  EXPECT_EQ(log, (std::vector<std::string>{"active+", "active+", "active+", "active-"}));
}

TEST_F(DataSourceTest, ObserverMayUnsubscribeItselfAndOthersDuringANotification) {
  projects.open();
  int first = 0, second = 0;
  db::Subscription b;
  db::Subscription a = ds1.subscribe([&](const db::Notification&) {
    ++first;
    b.reset();
    a.reset();
  });
  b = ds1.subscribe([&](const db::Notification&) { ++second; });
  // The first observer drops the second, which is already in the list being delivered and must
  // still be skipped, and then itself; `prior` therefore reaches neither.
  projects.next();
  projects.prior();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace dbtest
