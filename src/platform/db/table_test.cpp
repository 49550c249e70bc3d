// Table cursors: navigation, key lookups, index switching, the edit state machine, and
// positions across refreshes and writes made through other cursors.
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"
#include "platform/pdx/error.h"

namespace dbtest {
namespace {

using db::DatasetState;
using db::ErrorKind;

// Runs each test on two projects and seven units, written by SetUp() before the test body; the
// counts and positions expected below rest on these rows.
class TableTest : public BuildingFixture {
 protected:
  void SetUp() override {
    // Project 7: floors 0..2, two units each (unit numbers 1, 2); project 8: floor 1, unit 1.
    addProject(7, "Alpha");
    addProject(8, "Beta");
    // Floors and units go in out of order, so a sorted result cannot come from the sequence of
    // writing.
    for (double floor : {2.0, 0.0, 1.0})
      for (double unit : {2.0, 1.0}) addUnit(7, floor, unit);
    addUnit(8, 1, 1);
  }

  template <class Fn>
  static ErrorKind kindOf(Fn fn) {
    try {
      fn();
    } catch (const db::Error& e) {
      return e.kind();
    }
    // A call that throws nothing fails the test here, even where Argument, the value returned
    // below, is the expected kind.
    ADD_FAILURE() << "no db::Error thrown";
    return ErrorKind::Argument;
  }
};

TEST_F(TableTest, WalksRowsInPrimaryOrderWithBofAndEof) {
  db::Table t(database, "Table1");
  t.setTableName("Bank1.DB");
  t.open();
  EXPECT_EQ(t.recordCount(), 2u);
  EXPECT_TRUE(t.bof());
  EXPECT_FALSE(t.eof());
  EXPECT_EQ(t.fieldByName("name").asString(), "Alpha");  // names without regard to case
  t.next();
  EXPECT_FALSE(t.bof());
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);
  t.next();  // beyond the last row: eof, still on the last row
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);
  // Two steps back from the last of two rows overrun the first one: bof is set and the cursor
  // stays on project 7.
  t.prior();
  t.prior();
  EXPECT_TRUE(t.bof());
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 7);
  t.last();
  // last() reports eof without a further next(). Positions count from 0, so the second row is 1.
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.position(), 1u);
}

TEST_F(TableTest, TableNameWithoutExtensionAndInAnyCaseFindsTheFile) {
  db::Table t(database);
  t.setTableName("BANKVH");
  t.open();
  // Three floors of two units in project 7 and one unit in project 8.
  EXPECT_EQ(t.recordCount(), 7u);
}

TEST_F(TableTest, ClosedCursorAndUnknownNamesRaiseClearErrors) {
  db::Table t(database, "Table3");
  t.setTableName("bankvh.DB");
  EXPECT_EQ(kindOf([&] { t.fieldByName("Shproje"); }), ErrorKind::NotOpen);
  EXPECT_EQ(kindOf([&] { t.next(); }), ErrorKind::NotOpen);
  t.open();
  try {
    t.fieldByName("Nope");
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::NotFound);
    // The cursor's own name leads the message, since label() prefers it to the table name.
    EXPECT_STREQ(e.what(), "Table3: field 'Nope' not found");
  }
  EXPECT_EQ(kindOf([&] { t.setIndexName("NOPE"); }), ErrorKind::NotFound);
  EXPECT_EQ(kindOf([&] { t.setTableName("Bank1.DB"); }), ErrorKind::State);

  db::Table missing(database);
  missing.setTableName("absent.DB");
  // The engine's error arrives as pdx::Error, not turned into a db::Error, and the failed open
  // leaves the cursor closed.
  EXPECT_THROW(missing.open(), pdx::Error);
  EXPECT_FALSE(missing.active());
}

TEST_F(TableTest, FindKeyOnCompositeIndexTakesTheProjectNumberTwice) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  t.setIndexName("ipstv");  // index names without regard to case
  t.open();
  EXPECT_EQ(t.indexFields(), (std::vector<std::string>{"Shproje", "Shsk", "Tabage", "Shvahed"}));
  // Three values on the four-field index leave the unit number open, so the first unit in index
  // order is taken.
  ASSERT_TRUE(t.findKey({7.0, 7.0, 1.0}));  // first unit of floor 1
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 1);
  ASSERT_TRUE(t.findKey({7.0, 7.0, 2.0, 2.0}));
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
  db::Bookmark here = t.bookmark();
  EXPECT_FALSE(t.findKey({7.0, 7.0, 5.0}));  // none: unmoved
  EXPECT_EQ(t.bookmark().record, here.record);
  EXPECT_FALSE(t.findKey({7.0, 8.0}));                          // building number must equal the project's
  EXPECT_TRUE(t.findKey({std::string("8"), std::int64_t{8}}));  // values take the field's type
  // Five values are one more than the index has fields, which is refused before any search.
  EXPECT_EQ(kindOf([&] { t.findKey({7.0, 7.0, 1.0, 1.0, 9.0}); }), ErrorKind::Argument);
  // Text that is no number fails in the conversion to the field's type, also before the search.
  EXPECT_EQ(kindOf([&] { t.findKey({std::string("seven")}); }), ErrorKind::Convert);
}

TEST_F(TableTest, SetKeyGotoKeyBuildsTheKeyFromFields) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  t.setIndexName("IPT");
  t.open();
  t.setKey();
  EXPECT_EQ(t.state(), DatasetState::SetKey);
  // In set-key state the values go to the key buffer, so no edit() is needed and the stored row is
  // not touched.
  t.fieldByName("Shproje").setFloat(7);
  t.fieldByName("Tabage").setFloat(2);
  EXPECT_TRUE(t.gotoKey());
  EXPECT_EQ(t.state(), DatasetState::Browse);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 2);
  // The first gotoKey() has left set-key state, so another one needs a new setKey().
  EXPECT_EQ(kindOf([&] { t.gotoKey(); }), ErrorKind::State);
}

TEST_F(TableTest, IndexSwitchWhileOpenKeepsTheCurrentRow) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  t.setIndexName("IDXVH");  // by project, building, unit number
  t.open();
  // Project 7's three units numbered 1 come first, then its three numbered 2, then the single unit
  // of project 8.
  EXPECT_EQ(column(t, "Shvahed"), (std::vector<long>{1, 1, 1, 2, 2, 2, 1}));
  ASSERT_TRUE(t.findKey({7.0, 7.0, 2.0}));
  // Unit 2 exists on three floors and the index does not rank them, so the floor found is
  // remembered rather than stated.
  long floor = t.fieldByName("Tabage").asInteger();
  t.setIndexName("IPSTV");
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), floor);
  // The same seven rows, now by floor within each project; the last 1 is project 8's floor.
  EXPECT_EQ(column(t, "Tabage"), (std::vector<long>{0, 0, 1, 1, 2, 2, 1}));
  t.setIndexFieldNames("Shproje");  // served by ISHP
  // Field names and index name exclude each other, so the name is empty although an index serves
  // the order.
  EXPECT_EQ(t.indexName(), "");
  EXPECT_EQ(t.recordCount(), 7u);
  EXPECT_TRUE(t.findKey({8.0}));
  t.setIndexFieldNames("Ertefa;Shvahed");  // no index begins so: sorted here
  EXPECT_EQ(t.indexFields(), (std::vector<std::string>{"Ertefa", "Shvahed"}));
  // An in-memory order has no index to look in, so for such a key findRecords() turns to
  // lookupFields().
  EXPECT_TRUE(t.findKey({10.0, 2.0}));
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
}

TEST_F(TableTest, EditPostWritesAndOtherCursorsSeeIt) {
  db::Table a(database), b(database);
  a.setTableName("Bank1.DB");
  b.setTableName("bank1");
  a.open();
  b.open();
  b.next();  // b stands on project 8
  a.edit();
  EXPECT_EQ(a.state(), DatasetState::Edit);
  a.fieldByName("NAME").setString("Gamma");
  EXPECT_TRUE(a.modified());
  // b stands on another row, so this shows that a pending edit in a neither moves nor alters b.
  EXPECT_EQ(b.fieldByName("NAME").asString(), "Beta");
  a.post();
  EXPECT_EQ(a.state(), DatasetState::Browse);
  EXPECT_EQ(a.fieldByName("NAME").asString(), "Gamma");
  // Moving is enough for b to read the posted value; no refresh() is called.
  b.first();
  EXPECT_EQ(b.fieldByName("NAME").asString(), "Gamma");
}

TEST_F(TableTest, CancelRestoresTheStoredValues) {
  db::Table t(database);
  t.setTableName("Bank1.DB");
  t.open();
  t.edit();
  t.fieldByName("NAME").setString("changed");
  t.cancel();
  EXPECT_EQ(t.state(), DatasetState::Browse);
  EXPECT_EQ(t.fieldByName("NAME").asString(), "Alpha");
  t.insert();
  t.fieldByName("SHPROJE").setFloat(99);
  t.cancel();
  EXPECT_EQ(t.recordCount(), 2u);
  // Dropping the new row puts the cursor back on the row it stood on before insert().
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 7);
}

TEST_F(TableTest, PostOfADuplicateKeyStaysInEditWithTheError) {
  db::Table t(database);
  t.setTableName("Bank1.DB");
  t.open();
  t.append();
  t.fieldByName("SHPROJE").setFloat(8);
  t.fieldByName("NAME").setString("Copy");
  try {
    t.post();
    FAIL() << "duplicate key accepted";
  } catch (const pdx::Error& e) {
    EXPECT_EQ(e.kind(), pdx::ErrorKind::DuplicateKey);
  }
  // A refused post keeps the new row pending with its values, so the key can be corrected without
  // typing the rest again.
  EXPECT_EQ(t.state(), DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("NAME").asString(), "Copy");
  t.fieldByName("SHPROJE").setFloat(9);  // the user corrects the number and saves again
  t.post();
  EXPECT_EQ(t.state(), DatasetState::Browse);
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 9);  // stands on the new row
  EXPECT_EQ(t.recordCount(), 3u);

  t.first();
  t.edit();
  t.fieldByName("SHPROJE").setFloat(8);  // an edit that repeats a key
  EXPECT_THROW(t.post(), pdx::Error);
  EXPECT_EQ(t.state(), DatasetState::Edit);
  // The refused value is still shown; only cancel() brings back the stored 7.
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);
  t.cancel();
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 7);
}

TEST_F(TableTest, WritesOutsideEditStateAndToTheAutoNumberAreRefused) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  t.open();
  try {
    t.fieldByName("Ertefa").setFloat(3);
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::State);
    EXPECT_STREQ(e.what(), "bankvh.DB: dataset not in edit or insert mode");
  }
  t.edit();
  EXPECT_EQ(kindOf([&] { t.fieldByName("No").setInteger(50); }), ErrorKind::ReadOnly);
  EXPECT_EQ(kindOf([&] { t.fieldByName("Ertefa").setString("1.2.3"); }), ErrorKind::Convert);
  // Neither refused write counts as a change to the row.
  EXPECT_FALSE(t.modified());
  // A number field reads text as the boxes do (one reader for both): blanks around the
  // number, a sign, an exponent; nothing a person would not type as a number.
  const std::pair<const char*, double> numbers[] = {{" 2.5 ", 2.5}, {"+4", 4}, {"-.5", -0.5}, {"1e3", 1000}, {"3.", 3}};
  for (const auto& [text, value] : numbers) {
    t.fieldByName("Ertefa").setString(text);
    EXPECT_EQ(t.fieldByName("Ertefa").asFloat(), value) << text;
  }
  // These must fail as a whole instead of being read up to the first odd character: "1,5" is not
  // 1, and "1e999" is beyond the range of a double.
  for (const char* text : {"0x10", "inf", "nan", "1,5", "1e", "--1", "1e999"})
    EXPECT_EQ(kindOf([&] { t.fieldByName("Ertefa").setString(text); }), ErrorKind::Convert) << text;
  t.cancel();
  t.edit();
  // Turning read-only in the middle of an edit still lets cancel() end it; the next edit() is what
  // gets refused.
  t.setReadOnly(true);
  t.cancel();
  EXPECT_EQ(kindOf([&] { t.edit(); }), ErrorKind::ReadOnly);
}

TEST_F(TableTest, InsertAssignsTheAutoNumberAndEditOnAnEmptyTableInserts) {
  db::Table t(database);
  t.setTableName("faza.db");
  t.open();
  EXPECT_TRUE(t.isEmpty());
  t.edit();  // nothing to edit: a new row
  EXPECT_EQ(t.state(), DatasetState::Insert);
  // The pending row counts as a row before anything is posted.
  EXPECT_FALSE(t.isEmpty());
  t.fieldByName("Faza").setString("اطاق خواب");
  t.post();
  t.append();
  t.fieldByName("Faza").setString("آشپزخانه");
  t.post();
  // Numbering starts at 1 in the empty table, so the second posted row has 2.
  EXPECT_EQ(t.fieldByName("Codefaza").asInteger(), 2);
  t.setIndexName("IFaza");
  // The lookup matches only if the non-ASCII text comes through storing and key conversion
  // unchanged.
  ASSERT_TRUE(t.findKey({std::string("اطاق خواب")}));
  EXPECT_EQ(t.fieldByName("Codefaza").asInteger(), 1);
}

TEST_F(TableTest, DeleteMovesToTheNextRowOrThePreviousAfterTheLast) {
  db::Table t(database);
  t.setTableName("bankvh.DB");
  t.setIndexName("IPSTV");
  t.open();
  t.moveTo(2);  // project 7, floor 1, unit 1
  t.remove();
  EXPECT_EQ(t.recordCount(), 6u);
  // The successor, floor 1 unit 2, moves up into the freed place, so the position number stays 2.
  EXPECT_EQ(t.position(), 2u);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
  // The last row is project 8's only unit. It has no successor, so the cursor falls back to floor
  // 2 of project 7.
  t.last();
  t.remove();
  EXPECT_EQ(t.fieldByName("Shproje").asInteger(), 7);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 2);
  while (!t.isEmpty()) t.remove();
  // An empty set is at both ends at once. Deleting from it is an error, while reading a field just
  // gives null.
  EXPECT_TRUE(t.bof() && t.eof());
  EXPECT_EQ(kindOf([&] { t.remove(); }), ErrorKind::Empty);
  EXPECT_TRUE(t.fieldByName("Shproje").isNull());
}

TEST_F(TableTest, MovingEndsAPendingEditPostingOnlyWhenChanged) {
  db::Table t(database);
  t.setTableName("Bank1.DB");
  t.open();
  t.edit();
  t.fieldByName("NAME").setString("Moved");
  t.next();  // posts
  EXPECT_EQ(t.state(), DatasetState::Browse);
  t.first();
  EXPECT_EQ(t.fieldByName("NAME").asString(), "Moved");
  t.append();  // untouched new row: dropped when moving away
  t.first();
  EXPECT_EQ(t.recordCount(), 2u);
}

TEST_F(TableTest, PositionSurvivesRefreshAndWritesThroughOtherCursors) {
  db::Table t(database), other(database);
  t.setTableName("bankvh.DB");
  t.setIndexName("IPSTV");
  other.setTableName("bankvh.DB");
  t.open();
  other.open();
  ASSERT_TRUE(t.findKey({7.0, 7.0, 1.0, 2.0}));
  db::Bookmark mark = t.bookmark();
  addUnit(7, 0, 3);  // a row before the current one, written elsewhere
  // The new row shows up without a refresh(). The cursor follows its record, not its place: floor
  // 1 unit 2 goes from position 3 to 4.
  EXPECT_EQ(t.recordCount(), 8u);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
  t.refresh();
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);
  t.first();
  t.gotoBookmark(mark);
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 2);

  // The current row deleted through another cursor: its successor takes its place.
  ASSERT_TRUE(other.locate("Shproje;Tabage;Shvahed", {7.0, 1.0, 2.0}));
  other.remove();
  EXPECT_FALSE(t.bookmarkValid(mark));
  // With floor 1 unit 2 gone, the next row in index order is floor 2 unit 1.
  EXPECT_EQ(t.fieldByName("Tabage").asInteger(), 2);
  EXPECT_EQ(t.fieldByName("Shvahed").asInteger(), 1);
  // The bookmark stands for the deleted record, not for a place, so it does not lead to the
  // successor.
  EXPECT_EQ(kindOf([&] { t.gotoBookmark(mark); }), ErrorKind::NotFound);
}

TEST_F(TableTest, ChangesElsewhereWaitWhileARowIsPending) {
  db::Table t(database), other(database);
  t.setTableName("Bank1.DB");
  other.setTableName("Bank1.DB");
  t.open();
  other.open();
  t.edit();
  t.fieldByName("NAME").setString("Pending");
  other.last();
  other.remove();  // project 8 goes while t edits project 7
  EXPECT_EQ(t.fieldByName("NAME").asString(), "Pending");
  t.post();
  // Posting ends the wait: the set now lacks project 8, and the cursor is still on the row it
  // edited.
  EXPECT_EQ(t.recordCount(), 1u);
  EXPECT_EQ(t.fieldByName("NAME").asString(), "Pending");
}

TEST_F(TableTest, LocateAndLookupFindRowsWithoutAnIndex) {
  db::Table t(database);
  t.setTableName("Bank1.DB");
  t.open();
  EXPECT_TRUE(t.locate("NAME", {std::string("Beta")}));
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);
  EXPECT_FALSE(t.locate("NAME", {std::string("Gamma")}));
  // A failed locate leaves the cursor where the successful one put it.
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);
  EXPECT_EQ(std::get<std::string>(t.lookup("SHPROJE", {7.0}, "NAME")), "Alpha");
  // A lookup without a match gives null rather than an error.
  EXPECT_TRUE(pdx::isNull(t.lookup("SHPROJE", {70.0}, "NAME")));
  EXPECT_EQ(t.fieldByName("SHPROJE").asInteger(), 8);  // lookups do not move
}

TEST_F(TableTest, FieldConversions) {
  db::Table t(database);
  t.setTableName("Bank1.DB");
  t.open();
  t.edit();
  struct Case {
    const char* field;
    pdx::Value in;
    std::string text;
  };
  const Case cases[] = {
      {"Ti1", 70.25, "70.25"},
      {"Ti1", std::string(" 12.5 "), "12.5"},
      {"Ti1", std::string(""), ""},  // empty text: no value
      {"Ti1", 0.1 + 0.2, "0.3"},     // shortest text of 15 digits
      {"Ti1", -6.0, "-6"},
      {"Sf", 12.0, "12"},  // a number into a text field
      {"NAME", std::string("a name longer than twenty characters"), "a name longer than t"},
  };
  // All cases overwrite fields of one pending row and nothing is posted. The long NAME is cut to
  // 20 characters, which ends it at "than t".
  for (const Case& c : cases) {
    t.fieldByName(c.field).setValue(c.in);
    EXPECT_EQ(t.fieldByName(c.field).asString(), c.text) << c.field;
  }
  t.fieldByName("Ti1").setFloat(12.5);
  // 12.5 gives 12 and 13.5 gives 14; rounding halves up would make the first one 13.
  EXPECT_EQ(t.fieldByName("Ti1").asInteger(), 12);  // halves to even
  t.fieldByName("Ti1").setFloat(13.5);
  EXPECT_EQ(t.fieldByName("Ti1").asInteger(), 14);
  t.fieldByName("Ti1").clear();
  EXPECT_TRUE(t.fieldByName("Ti1").isNull());
  // A null number reads as 0, so only isNull() tells it from a stored 0.
  EXPECT_EQ(t.fieldByName("Ti1").asFloat(), 0);
  t.fieldByName("Sf").setString("x");
  // Text that is no number raises an error here instead of reading as 0 like a null does.
  EXPECT_THROW(t.fieldByName("Sf").asFloat(), db::Error);
}

}  // namespace
}  // namespace dbtest
