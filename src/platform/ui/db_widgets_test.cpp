// The data-aware grid and boxes over real cursors on tables held in memory: what they
// show, how they follow the dataset (moves, edits, inserts, master-detail, closing) and
// how the dataset follows them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/table.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

pdx::FieldDef number(const std::string& name) { return {name, pdx::FieldType::Number, 8}; }
pdx::FieldDef text(const std::string& name, int size) { return {name, pdx::FieldType::Alpha, size}; }

// Projects (keyed by number) and their units, with a calculated field on the projects
// and a looked-up project name on the units.
class DataAwareTest : public ::testing::Test {
 protected:
  // Leaves projects open on its first row and units showing the two rows of project 1; the tests
  // start from there.
  DataAwareTest() {
    // Qt needs an application object before the first widget is built.
    test::application();
    pdx::CreateOptions create;
    create.env = &memory;
    // Both tables are created in the same memory environment and directory that the database is
    // given below, which is how the cursors find them.
    pdx::Table::create("/data/Bank1.DB", {{number("SHPROJE"), text("NAME", 20), number("Ti1")}, 1}, create);
    pdx::Table::create("/data/bankvh.DB",
                       {{{"No", pdx::FieldType::AutoInc, 4}, number("Shproje"), number("Shvahed")}, 1}, create);
    database.setEnv(&memory);
    database.setDirectory("/data");

    projects.setTableName("Bank1.DB");
    // Computes from the dataset passed in, so the result belongs to the row being calculated: 70
    // gives 140, 68.5 gives 137 and -5 gives -10.
    projects.addCalculatedField({"Twice", pdx::FieldType::Number, 8},
                                [](db::Dataset& d) -> pdx::Value { return d.fieldByName("Ti1").asFloat() * 2; });
    units.setTableName("bankvh.DB");
    units.setMasterSource(&projectSource, "SHPROJE", "Shproje");
    units.addLookupField({"Project", pdx::FieldType::Alpha, 20},
                         db::LookupSpec{"Shproje", nullptr, "Bank1.DB", "SHPROJE", "NAME"});

    projects.open();
    addProject(1, "اول", 70);
    addProject(2, "دوم", 68.5);
    addProject(3, "سوم", -5);
    units.open();
    addUnit(1, 1);
    addUnit(1, 2);
    addUnit(3, 7);
    // The project added last is current until here. Moving the master back to project 1 makes
    // units show 1 and 2.
    projects.first();
  }

  void addProject(double no, const std::string& name, double ti) {
    projects.append();
    projects.fieldByName("SHPROJE").setFloat(no);
    projects.fieldByName("NAME").setString(name);
    projects.fieldByName("Ti1").setFloat(ti);
    projects.post();
  }
  void addUnit(double project, double unit) {
    // Writes through a cursor of its own without a master link, so a unit can go to project 3
    // whatever row projects stands on.
    db::Table t(database);
    t.setTableName("bankvh.DB");
    t.open();
    t.append();
    t.fieldByName("Shproje").setFloat(project);
    t.fieldByName("Shvahed").setFloat(unit);
    t.post();
  }

  // Reads cells through the model, so the grid need not be shown or painted.
  static QStringList column(const DBGrid& grid, int c) {
    QStringList out;
    for (int r = 0; r < grid.shownRowCount(); ++r) out << grid.cellText(r, c);
    return out;
  }

  // The order of these members matters. Later ones refer to earlier ones, and destruction runs
  // backwards: data sources go before tables, tables before the database, and the environment and
  // dialogs after them.
  RecordingDialogs dialogs;
  DialogsOverride use{dialogs};
  pdx::MemoryEnv memory;
  db::Session session;
  db::Database database{session};
  db::Table projects{database};
  db::Table units{database};
  db::DataSource projectSource{&projects};
  db::DataSource unitSource{&units};
};

const std::vector<DBGridColumn> kProjectColumns = {
    {"SHPROJE", QStringLiteral("شماره پروژه"), 60},
    {"NAME", QStringLiteral("نام پروژه"), 120},
    {"Ti1", QStringLiteral("دماي داخل"), 50},
    {"Twice", QStringLiteral("دو برابر"), 50},
};

TEST_F(DataAwareTest, GridShowsColumnsByFieldWithTitlesWidthsAndDerivedValues) {
  DBGrid grid;
  grid.setDataSource(&projectSource);
  // The source is already set, so this call resolves the fields; the other order works too, as
  // both setters resolve again.
  grid.setColumns(kProjectColumns);
  ASSERT_EQ(grid.model()->columnCount(), 4);
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("نام پروژه"));
  EXPECT_EQ(grid.columnWidth(1), 120);
  EXPECT_EQ(column(grid, 0), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم")}));
  EXPECT_EQ(column(grid, 2), (QStringList{"70", "68.5", "-5"}));
  EXPECT_EQ(column(grid, 3), (QStringList{"140", "137", "-10"})) << "calculated column";
  // The grid sets no direction itself and inherits the application's.
  EXPECT_TRUE(grid.isRightToLeft());

  DBGrid unitGrid;
  unitGrid.setDataSource(&unitSource);
  unitGrid.setColumns({{"Shvahed", "unit", 40}, {"Project", "project", 80}});
  // Both units shown belong to project 1, so the lookup gives the same name twice.
  EXPECT_EQ(column(unitGrid, 1), (QStringList{QStringLiteral("اول"), QStringLiteral("اول")})) << "looked-up column";
}

TEST_F(DataAwareTest, CurrentRowIsTheCurrentRecordBothWays) {
  DBGrid grid;
  grid.setDataSource(&projectSource);
  grid.setColumns(kProjectColumns);
  EXPECT_EQ(grid.shownCurrentRow(), 0);

  // Key 3 is the third row, index 2. The move reaches the grid as a notification, and
  // showCurrentRow selects that row.
  ASSERT_TRUE(projects.findKey({3.0}));
  EXPECT_EQ(grid.shownCurrentRow(), 2) << "the dataset moved the grid";

  // Emits currentRowChanged with following_ down, so chosenRow passes row 1 on to moveTo.
  grid.setCurrentIndex(grid.model()->index(1, 0));
  EXPECT_EQ(projects.fieldByName("SHPROJE").asInteger(), 2) << "the grid moved the dataset";

  // Arrow keys choose rows as a person would.
  grid.setFocus();
  // Row 1 was current, so Up leads to row 0, which holds project 1.
  test::pressKey(&grid, Qt::Key_Up);
  EXPECT_EQ(projects.fieldByName("SHPROJE").asInteger(), 1);
}

TEST_F(DataAwareTest, GridFollowsItsDetailWhenTheMasterMoves) {
  DBGrid unitGrid;
  unitGrid.setDataSource(&unitSource);
  unitGrid.setColumns({{"Shvahed", "unit", 40}});
  EXPECT_EQ(column(unitGrid, 0), (QStringList{"1", "2"}));
  // The detail stays open but has no rows, so the model reports -1 and the grid clears its
  // selection instead of pointing at a row that is gone.
  projects.next();
  EXPECT_EQ(column(unitGrid, 0), QStringList{}) << "project 2 has no units";
  EXPECT_EQ(unitGrid.shownCurrentRow(), -1);
  projects.last();
  EXPECT_EQ(column(unitGrid, 0), QStringList{"7"});
  EXPECT_EQ(unitGrid.shownCurrentRow(), 0);
}

TEST_F(DataAwareTest, GridShowsPendingValuesAndTheInsertedRowAfterTheLast) {
  DBGrid grid;
  grid.setDataSource(&projectSource);
  grid.setColumns(kProjectColumns);
  // Stands on a middle row, so that the append below can show a difference between the row stood
  // on and the pending row at the end.
  projects.moveTo(1);

  projects.edit();
  projects.fieldByName("NAME").setString("ويرايش");
  EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("اول"), QStringLiteral("ويرايش"), QStringLiteral("سوم")}))
      << "the edited row shows its pending values, the others their stored ones";
  projects.cancel();
  EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("دوم"));

  projects.append();
  // Three stored rows and the pending one make four, with the pending row at index 3. Row 1 now
  // comes from the copy cached while browsing, because the dataset would answer for it with
  // pending values.
  ASSERT_EQ(grid.shownRowCount(), 4);
  EXPECT_EQ(grid.shownCurrentRow(), 3);
  EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم"), ""}))
      << "the row the dataset stood on keeps its stored values";
  projects.fieldByName("SHPROJE").setFloat(9);
  EXPECT_EQ(grid.cellText(3, 0), "9");
  projects.post();
  EXPECT_EQ(column(grid, 0), (QStringList{"1", "2", "3", "9"}));
  // Key 9 sorts after 1, 2 and 3, so the posted row stays at index 3, where it stood while
  // pending.
  EXPECT_EQ(grid.shownCurrentRow(), 3) << "on the new row";
}

TEST_F(DataAwareTest, GridEmptiesWhenClosedAndFillsWhenOpenedOrRepointed) {
  // A separate source, because it is re-pointed below while projectSource must go on serving as
  // the master of units.
  db::DataSource source(&projects);
  DBGrid grid;
  grid.setDataSource(&source);
  grid.setColumns(kProjectColumns);
  projects.close();
  EXPECT_EQ(grid.shownRowCount(), 0);
  projects.open();
  EXPECT_EQ(grid.shownRowCount(), 3);
  EXPECT_EQ(grid.cellText(0, 3), "140");
  source.setDataset(&units);
  EXPECT_EQ(grid.shownRowCount(), 2);
  // units has no NAME field, so the column's slot is -1 after the re-pointing and text() returns
  // an empty string.
  EXPECT_EQ(grid.cellText(0, 1), "") << "a column whose field the dataset lacks stays empty";
  source.setDataset(nullptr);
  EXPECT_EQ(grid.shownRowCount(), 0);
}

TEST_F(DataAwareTest, GridOutlivedByNothingItShows) {
  auto source = std::make_unique<db::DataSource>(&projects);
  DBGrid grid;
  grid.setDataSource(source.get());
  grid.setColumns(kProjectColumns);
  // The grid still holds the old pointer here. The ended subscription makes dataset() return null
  // before that pointer is used, and the row count falls to 0.
  source.reset();
  EXPECT_EQ(grid.shownRowCount(), 0);
  projects.next();  // nothing to tell any more
}

TEST_F(DataAwareTest, DoubleClickOnARowIsReported) {
  DBGrid grid;
  grid.setDataSource(&projectSource);
  grid.setColumns(kProjectColumns);
  int clicks = 0;
  QObject::connect(&grid, &DBGrid::rowDoubleClicked, [&] { ++clicks; });
  // The base class signal is emitted by hand in place of a mouse event. The invalid index after it
  // stands for no row and must not be counted, hence one click and not two.
  emit grid.doubleClicked(grid.model()->index(1, 1));
  emit grid.doubleClicked(QModelIndex());
  EXPECT_EQ(clicks, 1);
}

TEST_F(DataAwareTest, EditShowsTheCurrentRowAndIsReadOnlyWhileBrowsing) {
  DBEdit name;
  name.setDataSource(&projectSource);
  name.setDataField("NAME");
  EXPECT_EQ(name.text(), QStringLiteral("اول"));
  EXPECT_TRUE(name.isReadOnly());
  EXPECT_EQ(name.maxLength(), 20) << "limited to the field's width";
  projects.next();
  EXPECT_EQ(name.text(), QStringLiteral("دوم"));
  // The line edit is read-only while the dataset browses, so the key changes neither the box nor
  // the field.
  test::typeText(&name, "x");
  EXPECT_EQ(name.text(), QStringLiteral("دوم")) << "no typing while browsing";

  DBEdit ti;
  ti.setDataSource(&projectSource);
  ti.setDataField("Ti1");
  EXPECT_EQ(ti.text(), "68.5");
  // Without an open dataset the link finds no field and gives an empty text.
  projects.close();
  EXPECT_EQ(ti.text(), "");
}

TEST_F(DataAwareTest, TypingWritesThePendingRow) {
  DBEdit ti;
  ti.setDataSource(&projectSource);
  ti.setDataField("Ti1");
  projects.edit();
  EXPECT_FALSE(ti.isReadOnly());
  // Selects the old 70, so that the typed text replaces it instead of being added to it.
  ti.selectAll();
  test::typeText(&ti, "72.50");
  // The field's change comes back while writing_ is up, so showField leaves the box alone and does
  // not shorten the text to 72.5.
  EXPECT_EQ(ti.text(), "72.50") << "the box keeps what was typed";
  EXPECT_DOUBLE_EQ(projects.fieldByName("Ti1").asFloat(), 72.5);
  projects.post();
  EXPECT_EQ(ti.text(), "72.5") << "after posting the stored value shows";
  EXPECT_TRUE(ti.isReadOnly());

  // Another control setting the field shows in the box.
  projects.edit();
  // Nothing is being typed now, so writing_ is down and the box takes the new value.
  projects.fieldByName("Ti1").setFloat(66);
  EXPECT_EQ(ti.text(), "66");
  projects.cancel();
  EXPECT_EQ(ti.text(), "72.5");
}

TEST_F(DataAwareTest, TextTheFieldCannotHoldStaysInTheBoxUntilUpdateRecord) {
  DBEdit ti;
  ti.setDataSource(&projectSource);
  ti.setDataField("Ti1");
  projects.edit();
  // Takes the same path as typing, where a conversion error is swallowed and the field stays at
  // 70.
  ti.setBoxText("1..2");
  EXPECT_EQ(ti.text(), "1..2");
  EXPECT_DOUBLE_EQ(projects.fieldByName("Ti1").asFloat(), 70) << "the field keeps its value";
  try {
    // Writes the same text without that filter, so the error reaches the caller.
    ti.updateRecord();
    ADD_FAILURE() << "updateRecord accepted 1..2";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::Convert);
  }
  ti.setBoxText("");
  ti.updateRecord();
  EXPECT_TRUE(projects.fieldByName("Ti1").isNull()) << "an empty box stores null";
  // Neither route opened an error box: one swallowed the error and the other threw it to the
  // caller.
  EXPECT_TRUE(dialogs.errors().isEmpty());
}

TEST_F(DataAwareTest, NewRowStartsEmptyAndTakesTheBoxes) {
  DBEdit name;
  name.setDataSource(&projectSource);
  name.setDataField("NAME");
  projects.append();
  EXPECT_EQ(name.text(), "");
  // The text has 29 characters. setBoxText passes all of them to the link, not the box's shortened
  // copy, so the cut to 20 happens on the way into the field.
  name.setBoxText(QStringLiteral("پروژه اي با نامي بسيار طولاني"));
  projects.fieldByName("SHPROJE").setFloat(4);
  projects.post();
  EXPECT_EQ(QString::fromStdString(projects.fieldByName("NAME").asString()),
            QStringLiteral("پروژه اي با نامي بسيار طولاني").left(20))
      << "a text set by the window is cut to the field's width";
}

TEST_F(DataAwareTest, ComboBoxShowsAndWritesItsField) {
  DBComboBox name;
  name.addItems({QStringLiteral("تبريز"), QStringLiteral("تهران")});
  name.setDataSource(&projectSource);
  name.setDataField("NAME");
  EXPECT_EQ(name.currentText(), QStringLiteral("اول"));
  EXPECT_EQ(name.lineEdit()->maxLength(), 20);

  // Stands for a user's choice from the list. typed() finds the dataset browsing, writes nothing
  // and shows the field's text again.
  emit name.textActivated(QStringLiteral("تهران"));
  EXPECT_EQ(name.currentText(), QStringLiteral("اول")) << "a choice while browsing changes nothing";

  projects.edit();
  name.setCurrentIndex(1);
  // Qt sends textActivated for a user's choice, not for setCurrentIndex, so the test emits it
  // itself; without it the field would keep its old name.
  emit name.textActivated(name.currentText());
  EXPECT_EQ(projects.fieldByName("NAME").asString(), "تهران");
  name.lineEdit()->selectAll();
  // Typing in the inner line edit arrives through textEdited, the second way into typed().
  test::typeText(name.lineEdit(), "ab");
  EXPECT_EQ(projects.fieldByName("NAME").asString(), "ab");
  projects.cancel();
  EXPECT_EQ(name.currentText(), QStringLiteral("اول"));
}

}  // namespace
}  // namespace ui
