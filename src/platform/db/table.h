// A table cursor: the rows of one table of a database, in the order of an index, limited
// to the rows that belong to the current row of a master when it is a detail.
//
// What: the dataset of dataset.h over a Paradox table, plus
//  - the order: an index by name (setIndexName) or by its fields (setIndexFieldNames),
//    changeable while open (the current row stays);
//  - exact key lookups on the leading fields of the current order (findKey, or setKey,
//    fields set, gotoKey); indexes that start with (Shproje, Shsk) take the project
//    number twice;
//  - master-detail: setMasterSource(source, "Shproje;Shsk") shows only the rows whose
//    detail fields (by default the same names) equal those fields of the master's
//    current row. A detail of a closed master (or of a source showing no dataset) shows
//    every row; of an open master without a current row, none. It follows every move of
//    the master (back to its first row when the master's link values change); a new row
//    takes the link fields from the master;
//  - index maintenance on the closed table.
//
// A cursor made without a database takes a file path as table name and opens that file
// by itself (no other cursor shares it).
//
// Declared once, opened and closed many times:
//   Table3.setTableName("bankvh.DB");
//   Table3.setIndexName("ISHP");
//   Table3.setMasterSource(&DataSource1, "SHPROJE", "Shproje");
//   Table3.addCalculatedField({"NameT", pdx::FieldType::Alpha, 15}, floorNameOfRow);
//   Table5.addLookupField({"NameFaza", pdx::FieldType::Alpha, 15},
//                         {.keyFields = "CodeFaza", .dataset = &Table8,
//                          .lookupKeyFields = "Codefaza", .resultField = "Faza"});
//
// Who: one thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/shared_table.h"

namespace db {

class Table : public Dataset, private TableUser {
 public:
  explicit Table(Database& database, std::string name = {});
  Table();  // no database: the table name is the path of the file
  ~Table() override;

  // Error(State) while open.
  void setTableName(const std::string& tableName);
  const std::string& tableName() const { return tableName_; }

  // "" = primary order. Error(NotFound) for an index the table lacks (while open; at
  // open otherwise), and the order stays as it was. Clears the index field names.
  void setIndexName(const std::string& indexName);
  const std::string& indexName() const { return indexName_; }
  // Order by these fields (';'-separated): the primary key or a secondary index that
  // begins with them, else sorted in memory. Clears the index name.
  void setIndexFieldNames(const std::string& fieldNames);
  const std::string& indexFieldNames() const { return indexFieldNames_; }
  // The fields of the current order (empty for an unkeyed table in primary order).
  std::vector<std::string> indexFields() const;

  // Link to a master; SOURCE null ends the link. Allowed while open (the set is fetched
  // again). MASTER_FIELDS name fields of the master's dataset; DETAIL_FIELDS fields of
  // this table, by default the same names.
  void setMasterSource(DataSource* source, const std::string& masterFields, const std::string& detailFields = {});
  DataSource* masterSource() const { return master_; }
  const std::vector<std::string>& masterFields() const { return masterFields_; }

  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool readOnly() const { return readOnly_; }
  bool canModify() const override { return !readOnly_; }

  // Moves to the first row (of the current set, in the current order) whose leading
  // order fields equal KEY (one value per field, at most as many as the order has);
  // false and unmoved when there is none.
  bool findKey(const pdx::Row& key);
  // Key building: setKey() enters set-key state, fields set meanwhile form the key (the
  // leading order fields that were set), gotoKey() searches as findKey and returns to
  // browse state.
  void setKey();
  bool gotoKey();

  // Index maintenance; the cursor must be closed and no other cursor may have the table
  // open (Error(State) / Error(InUse)).
  std::vector<pdx::IndexInfo> indexes();
  void addIndex(const pdx::IndexSpec& spec);
  void deleteIndex(const std::string& indexName);

  // The table engine under an open cursor (for reading its schema and indexes).
  const pdx::Table& engine() const;

 protected:
  std::vector<pdx::FieldDef> openSource() override;
  void closeSource() override;
  std::vector<RecordId> fetchRecords() override;
  pdx::Row readRecord(RecordId id) override;
  bool fetchRestarts() override;
  std::vector<RecordId> findRecords(const std::vector<int>& fields, const pdx::Row& key) override;
  RecordId insertRecord(const pdx::Row& row) override;
  void updateRecord(RecordId id, const pdx::Row& row) override;
  void deleteRecord(RecordId id) override;
  void initNewRecord(pdx::Row& row) override;
  void checkModifiable() const override;
  void refreshSource() override;

 private:
  struct Order {
    std::string index;        // engine index name; "" = primary order
    std::vector<int> fields;  // the order's fields
    bool inMemory = false;    // sorted here: no index fits the field names
  };
  struct LinkKey {
    bool linked = false;  // an open master
    bool hasRow = false;  // ... with a current (or pending) row
    pdx::Row values;      // its link values, as this table's field types
    bool operator==(const LinkKey&) const = default;
  };

  void tableChanged() override { markStale(false); }
  std::string label() const override;
  Order resolveOrder(const std::string& indexName, const std::string& fieldNames) const;
  LinkKey currentLinkKey() const;
  std::vector<int> detailIndexes() const;
  template <class Fn>
  auto withClosedTable(Fn fn);

  std::string tableName_;
  std::string indexName_;
  std::string indexFieldNames_;
  bool readOnly_ = false;
  bool standalone_ = false;
  std::shared_ptr<SharedTable> shared_;
  Order order_;

  DataSource* master_ = nullptr;
  std::vector<std::string> masterFields_;
  std::vector<std::string> detailFields_;
  Subscription masterSubscription_;
  LinkKey linkKey_;
};

}  // namespace db
