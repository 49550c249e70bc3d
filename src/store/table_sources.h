// The sources of a data folder's tables: one schema file per table (data/schema/*.json)
// and the rows to put in it (CSV files named after the table, data/tables and data/demo).
//
// Schema file: {"table": "bankjd.DB", "title"?, "fields": [{"name", "type" (letter),
// "size"?, "caption"?, "unit"?, "label"?}], "keys": n, "indexes": [{"name", "fields":
// [...], "caseInsensitive"}], "password": b, "optional": b}. The schema is the one description of its
// table: besides what the file holds, it gives the table's Persian title and, for a field
// a person meets, its caption as the window shows it (without the colon), its unit and
// its English label on the command line.
// CSV file: UTF-8, "," separated, '"' quoting (a doubled quote inside), first line the
// field names of the table in order; an empty value is an empty field.
//
// Errors: std::runtime_error naming the file (and line) and what is wrong.
// Pure functions apart from reading the files; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/table.h"

namespace store {

// What a person is told of a field; empty where the schema says nothing.
struct FieldNote {
  std::string caption;  // Persian, as the box that edits it is captioned: "دماي آب تغذيه"
  std::string unit;     // "F", "sq.ft", "gal"
  std::string label;    // English, for the command line: "make-up water"
};

struct TableSource {
  std::string fileName;          // as the folder holds it: "bankjd.DB"
  std::string title;             // Persian: "جدارها"
  std::vector<FieldNote> notes;  // one per field of the schema, in its order
  pdx::TableSchema schema;
  std::vector<pdx::IndexSpec> indexes;  // secondary indexes, in file order
  bool password = false;                // protected with the session password
  // A table added after data folders were made without it (the plant's inputs): a
  // folder that lacks it is still whole, and its first save makes it.
  bool optional = false;
};

TableSource parseTableSource(std::string_view json, const std::string& where);
TableSource readTableSource(const std::string& path);
// Every *.json of SCHEMA_DIR, by file name.
std::vector<TableSource> readTableSources(const std::string& schemaDir);
// The source of TABLE_NAME ("bankvh", "Bankvh.db"), compared without regard to case and
// extension; nullptr when there is none.
const TableSource* findTableSource(const std::vector<TableSource>& sources, std::string_view tableName);

// The schema files the program was built with (data/schema/*.json), compiled in, so the
// program knows its own tables wherever it runs: file name and text, by file name.
struct ShippedSchema {
  const char* file;  // "bankjd.json"
  const char* json;
};
const std::vector<ShippedSchema>& shippedSchemaTexts();

// The tables of a data folder as the program expects them: every shipped schema but the
// start-up marker's (which lives beside the executables, not in the data folder).
const std::vector<TableSource>& dataFolderTables();

// The note on FIELD of the shipped table TABLE (compared as findTableSource does, the
// field without regard to case); nullptr when either is unknown.
const FieldNote* shippedFieldNote(std::string_view table, std::string_view field);
// How many of dataFolderTables() a whole data folder holds: all but the optional ones.
std::size_t requiredDataFolderTables();

// Whether NAME is a file of one of dataFolderTables(): its .DB, .PX, .MB or a secondary
// index file (.Xnn, .Ynn), whatever the case of the name.
bool isDataFolderTableFile(std::string_view name);

// A CSV file: its header and its rows of texts (every row as long as the header).
struct CsvFile {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};
CsvFile parseCsv(std::string_view text, const std::string& where);

// The rows of CSV as values of SOURCE's fields: the header must name the fields in
// order; "" is null; numbers are read by their type (whole numbers for S, I and +).
std::vector<pdx::Row> tableRows(const TableSource& source, const CsvFile& csv, const std::string& where);

// The whole file at PATH as text; std::runtime_error when it cannot be read.
std::string readTextFile(const std::string& path);

}  // namespace store
