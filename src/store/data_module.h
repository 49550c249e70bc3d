// The data module TDM1 (the program's one instance is DM1): the connection `Database1`
// (database name "Rof") on the data folder and every cursor, data source and query that
// the windows share, with their indexes, master-detail links and derived fields.
//
// Building cursors, chained master-detail (a detail of a closed master lists every row
// of its table; of an open master without a current row, none):
//   Table1  Bank1.DB  (project)                      -> DataSource1
//   Table3  bankvh.DB on ISHP, detail of DataSource1 by SHPROJE (units; NameT)
//                                                    -> DataSource3
//   Table4  bankfz.DB on IPSTV, detail of DataSource3 by Shproje;Shsk;Tabage;Shvahed
//                                                    -> DataSource4
//   Table5  bankjd.DB on IPSTVF, detail of DataSource4 by the space's five keys
//           (walls; Nnjedar, Ngjedar, Mmasa, Z_z, NameFaza) -> DataSource5
// Second cursors for the duplicate tests: Table9 (projects), Table6 (units by Shproje),
// Table11 (spaces on idxfz1 by Shproje;Shsk;Shvahed), Table10 (walls, like Table5);
// Table14 (walls on IDXJEDAR). Catalogues and side tables: Table7 shahrg.db, Table8
// faza.db, Table12 Tajhizat.DB (ISp, detail of DataSource1), Table13 TypMas.DB, Table16
// BankColors.DB, Table17 BankFont.DB, Table18 Vaziat.db, Table2 and Table19
// Gozaresh1.DB (DataSource2, DataSource13), Table20 word.DB (DataSource20).
// Queries: Query1 "select * from  bankvh" (every unit of every project, following the
// table) with the looked-up project texts "Name Projec" (NAME) and "Shahr" (SHAHR) of
// Bank1.DB, 10 characters each -> DataSource6; Query2, text set at run time (the
// booklet's floors, setFloorsQuery). UpdateSQL1: the floor copy's inserts.
//
// Nothing is opened by the constructor; windows open what they use. Pointing the module
// at a folder closes the connection and with it every cursor.
//
// Who: owned by the program (or a tool); one thread. The session must outlive it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/update_sql.h"

namespace store {

class TDM1 {
 public:
  explicit TDM1(db::Session& session);
  TDM1(const TDM1&) = delete;
  TDM1& operator=(const TDM1&) = delete;

  // Closes the connection (and every cursor) and points it at FOLDER, adding the
  // "Path=" parameter line as the program always has.
  void setDataFolder(const std::string& folder);

  // Registers the session password, so protected tables open without a prompt. The
  // value comes from the program's settings; an empty one registers nothing.
  void registerSessionPassword(const std::string& password);

  db::Session& Session;
  db::Database Database1;

  db::Table Table1, Table9;            // Bank1.DB
  db::Table Table3, Table6;            // bankvh.DB
  db::Table Table4, Table11;           // bankfz.DB
  db::Table Table5, Table10, Table14;  // bankjd.DB
  db::Table Table7;                    // shahrg.db
  db::Table Table8;                    // faza.db
  db::Table Table12;                   // Tajhizat.DB
  db::Table Table13;                   // TypMas.DB
  db::Table Table16, Table17;          // BankColors.DB, BankFont.DB
  db::Table Table18;                   // Vaziat.db
  db::Table Table2, Table19;           // Gozaresh1.DB
  db::Table Table20;                   // word.DB

  db::Query Query1, Query2;
  UpdateSQL UpdateSQL1;

  db::DataSource DataSource1{&Table1};
  db::DataSource DataSource3{&Table3};
  db::DataSource DataSource4{&Table4};
  db::DataSource DataSource5{&Table5};
  db::DataSource DataSource2{&Table2};
  db::DataSource DataSource13{&Table19};
  db::DataSource DataSource20{&Table20};
  db::DataSource DataSource6{&Query1};

 private:
  void linkBuildingCursors();
  void addDerivedFields();
};

// A data folder that cannot be written (read-only media, no write permission) is used
// read only: Database1.readOnly() is true, every table reads, and every write fails
// with pdx::Error(ReadOnly), changing nothing. The windows say so in these words:
// the main window's caption mark, the notice shown once when such a folder is opened,
// and the sentence for a write that was refused.
inline constexpr const char* kReadOnlyCaptionMark = " (فقط خواندني)";
inline constexpr const char* kReadOnlyFolderNotice =
    "پوشه داده‌ها فقط خواندني است: مي‌توانيد ببينيد، محاسبه و چاپ كنيد، اما هيچ تغييري ثبت نمي‌شود.";

// Sets QUERY (closed first) to the floors of PROJECT: one row (shproje, Tabage) per
// floor that has units, ascending; its record count is the project's floor count.
void setFloorsQuery(db::Query& query, double project);

// The cursors the program's exit closes (the confirmation window's "بلي"): the project,
// unit, space, wall, city and space-name cursors.
std::vector<db::Table*> exitCursors(TDM1& DM1);

}  // namespace store
