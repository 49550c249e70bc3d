/*
 * Sets up the table cursors and queries through which the program reads a project's tables. The
 * constructor gives each cursor its file and index, links detail cursors to their masters, and
 * adds the fields that are computed or looked up instead of stored. From then on, the current row
 * of a master decides which rows its details show. The cursors share one database, whose folder is
 * set separately, and the session, which holds the passwords.
 */
#include "store/data_module.h"

#include "platform/db/field.h"
#include "platform/db/values.h"
#include "store/derived_fields.h"
#include "store/row_fields.h"

namespace store {

namespace {

// An empty index name leaves the index unset, so the cursor keeps the table's default order.
void setUp(db::Table& t, const char* name, const char* table, const char* index = "") {
  t.setName(name);
  t.setTableName(table);
  if (*index) t.setIndexName(index);
}

// Shared by Table5 and Table10, which both use the index IPSTVF; the link fields have to fit the
// leading fields of that index.
const char* const kSpaceLink = "Shproje;Shsk;Tabage;Shvahed;Codefaza";

double number(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }

}  // namespace

TDM1::TDM1(db::Session& session)
    : Session(session),
      Database1(session, "Rof"),
      Table1(Database1),
      Table9(Database1),
      Table3(Database1),
      Table6(Database1),
      Table4(Database1),
      Table11(Database1),
      Table5(Database1),
      Table10(Database1),
      Table14(Database1),
      Table7(Database1),
      Table8(Database1),
      Table12(Database1),
      Table13(Database1),
      Table16(Database1),
      Table17(Database1),
      Table18(Database1),
      Table2(Database1),
      Table19(Database1),
      Table20(Database1),
      Query1(Database1, "Query1"),
      Query2(Database1, "Query2"),
      UpdateSQL1(Database1) {
  setUp(Table1, "Table1", "Bank1.DB");
  setUp(Table9, "Table9", "Bank1.DB");
  setUp(Table3, "Table3", "bankvh.DB", "ISHP");
  setUp(Table6, "Table6", "bankvh.DB");
  // Chosen by field, not by index name, to give the link on SHPROJE below an order to work with.
  Table6.setIndexFieldNames("Shproje");
  setUp(Table4, "Table4", "bankfz.DB", "IPSTV");
  setUp(Table11, "Table11", "bankfz.DB", "idxfz1");
  setUp(Table5, "Table5", "bankjd.DB", "IPSTVF");
  setUp(Table10, "Table10", "bankjd.DB", "IPSTVF");
  setUp(Table14, "Table14", "Bankjd.DB", "IDXJEDAR");
  setUp(Table7, "Table7", "shahrg.db");
  setUp(Table8, "Table8", "faza.db");
  setUp(Table12, "Table12", "Tajhizat.DB", "ISp");
  setUp(Table13, "Table13", "TypMas.DB");
  setUp(Table16, "Table16", "BankColors.DB");
  setUp(Table17, "Table17", "BankFont.DB");
  setUp(Table18, "Table18", "Vaziat.db");
  setUp(Table2, "Table2", "Gozaresh1.DB");
  setUp(Table19, "Table19", "Gozaresh1.DB");
  setUp(Table20, "Table20", "word.DB");
  linkBuildingCursors();
  addDerivedFields();
}

// Must follow the setUp calls, which choose the indexes these links rely on. Table11 and Table14
// leave Tabage out of their links, so they are not narrowed to the master's floor: with a master
// row on floor 2, Table4 shows floor 2 only, Table11 the matching rows of any floor.
void TDM1::linkBuildingCursors() {
  Table3.setMasterSource(&DataSource1, "SHPROJE");
  Table6.setMasterSource(&DataSource1, "SHPROJE");
  Table12.setMasterSource(&DataSource1, "SHPROJE");
  Table4.setMasterSource(&DataSource3, "Shproje;Shsk;Tabage;Shvahed");
  Table11.setMasterSource(&DataSource3, "Shproje;Shsk;Shvahed");
  Table5.setMasterSource(&DataSource4, kSpaceLink);
  Table10.setMasterSource(&DataSource4, kSpaceLink);
  Table14.setMasterSource(&DataSource4, "Shproje;Shsk;Shvahed;Codefaza");
}

void TDM1::addDerivedFields() {
  Table3.addCalculatedField({"NameT", pdx::FieldType::Alpha, 15},
                            [](db::Dataset& d) -> pdx::Value { return NameT(number(d, "Tabage")); });

  // The fields are declared before the callback that fills them, which finds them by these names.
  Table5.addCalculatedField({"Nnjedar", pdx::FieldType::Alpha, 15});
  Table5.addCalculatedField({"Ngjedar", pdx::FieldType::Alpha, 15});
  Table5.addCalculatedField({"Mmasa", pdx::FieldType::Long, 4});
  Table5.addCalculatedField({"Z_z", pdx::FieldType::Number, 8});
  // The four wall fields come from one evaluation of the row.
  Table5.setOnCalcFields([](db::Dataset& d) {
    WallDisplay w = wallDisplay(readWallRow(d));
    // Texts that are empty and an Mmasa without a value are not assigned, so those fields stay as
    // they were before the call; Z_z is assigned for each row.
    if (!w.Nnjedar.empty()) d.fieldByName("Nnjedar").setString(std::string(w.Nnjedar));
    if (!w.Ngjedar.empty()) d.fieldByName("Ngjedar").setString(std::string(w.Ngjedar));
    if (w.Mmasa) d.fieldByName("Mmasa").setInteger(*w.Mmasa);
    d.fieldByName("Z_z").setFloat(w.Z_z);
  });
  Table5.addLookupField({"NameFaza", pdx::FieldType::Alpha, 15},
                        db::LookupSpec{"CodeFaza", nullptr, "faza.db", "Codefaza", "Faza"});

  // Looked up in the table itself rather than through the project cursor, so the list
  // keeps its texts while the floor copy has that cursor closed.
  Query1.selectAll("bankvh");  // select * from  bankvh
  Query1.addLookupField({"Name Projec", pdx::FieldType::Alpha, 10},
                        db::LookupSpec{"Shproje", nullptr, "Bank1.DB", "SHPROJE", "NAME"});
  Query1.addLookupField({"Shahr", pdx::FieldType::Alpha, 10},
                        db::LookupSpec{"Shproje", nullptr, "Bank1.DB", "SHPROJE", "SHAHR"});
}

void TDM1::setDataFolder(const std::string& folder) {
  // Closed before the directory changes, so no cursor stays open on the old folder. Nothing is
  // reopened here; that is left to the caller.
  Database1.close();
  Database1.setDirectory(folder);
  // One "Path=" line, the current one (the list would otherwise grow at every activation).
  auto& params = Database1.params();
  // The key is compared in lower case, so "PATH=/a" and "Path=/b" both go and other parameters
  // stay. Entries shorter than five characters are fine, as substr just returns what there is.
  std::erase_if(params, [](const std::string& p) { return db::lowerAscii(p.substr(0, 5)) == "path="; });
  params.push_back("Path=" + folder);
}

void TDM1::registerSessionPassword(const std::string& password) {
  // An empty password means none was given, and is not registered.
  if (!password.empty()) Session.addPassword(password);
}

// Prepares QUERY to list each floor of one project once: rows with Tabage 1, 1 and 2 give 1 and 2.
// The query is left closed with its parameter set, for the caller to open.
void setFloorsQuery(db::Query& query, double project) {
  // select shproje,Tabage from bankvh
  // Where shproje=:Shproje
  // group by shproje,Tabage
  // order by shproje,Tabage
  query.close();
  query.selectDistinct("bankvh", {"Shproje", "Tabage"}, "Shproje");
  query.paramByName("Shproje").setFloat(project);
}

// The pointers refer to members of DM1 and are valid only as long as it lives.
std::vector<db::Table*> exitCursors(TDM1& DM1) {
  return {&DM1.Table1, &DM1.Table3, &DM1.Table4, &DM1.Table5, &DM1.Table7, &DM1.Table8};
}

}  // namespace store
