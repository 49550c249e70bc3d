// The fixture of db_test_support.h.
#include "platform/db/db_test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace dbtest {

TempDir::TempDir() {
  // The process id keeps test programs running side by side apart, and the counter separates the
  // folders within one process.
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("garma-db-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, so a folder left by an earlier run is emptied before use.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

pdx::FieldDef number(const std::string& name) { return {name, pdx::FieldType::Number, 8}; }
pdx::FieldDef text(const std::string& name, int size) { return {name, pdx::FieldType::Alpha, size}; }
pdx::FieldDef shortInt(const std::string& name) { return {name, pdx::FieldType::Short, 2}; }
pdx::FieldDef autoInc(const std::string& name) { return {name, pdx::FieldType::AutoInc, 4}; }

void createTable(pdx::Env* env, const std::string& directory, const std::string& file, const pdx::TableSchema& schema,
                 const std::vector<pdx::IndexSpec>& indexes) {
  const std::string path = directory + "/" + file;
  pdx::CreateOptions create;
  create.env = env;
  // The file is created first and the indexes are added through a second, writable opening, which
  // is skipped when there are none.
  pdx::Table::create(path, schema, create);
  if (indexes.empty()) return;
  pdx::OpenOptions options;
  options.writable = true;
  options.env = env;
  auto table = pdx::Table::open(path, options);
  for (const pdx::IndexSpec& spec : indexes) table->createIndex(spec);
}

namespace {

// The field names may be spelled in another case than the columns, as "shproje" for Shproje.
pdx::IndexSpec index(const std::string& name, std::vector<std::string> fields) {
  pdx::IndexSpec spec;
  spec.name = name;
  spec.fields = std::move(fields);
  spec.caseInsensitive = true;
  return spec;
}

}  // namespace

BuildingFixture::BuildingFixture(bool onDisk) {
  // With faults as the environment the path from dir merely names the tables inside memory; with
  // null the same path is a real folder on disk.
  env = onDisk ? nullptr : &faults;
  const std::string& d = dir.path();
  createTable(
      env, d, "Bank1.DB",
      {{number("SHPROJE"), text("NAME"), text("DATE1", 10), text("SHAHR", 15), number("Ti1"), text("Sf", 5)}, 1});
  createTable(env, d, "bankvh.DB",
              {{autoInc("No"), number("Shproje"), number("Shsk"), number("Tabage"), number("Ertefa"), number("Sf"),
                number("Shvahed"), number("Z_ertefa")},
               1},
              {index("IDXVH", {"shproje", "shsk", "shvahed"}), index("IPSTV", {"shproje", "shsk", "Tabage", "shvahed"}),
               index("IPT", {"shproje", "Tabage"}), index("ISHS", {"shproje", "shsk"}), index("ISHP", {"shproje"})});
  createTable(
      env, d, "bankfz.DB",
      {{autoInc("No"), number("Shproje"), number("Shsk"), number("Tabage"), number("Shvahed"), text("Faza"),
        number("Codefaza"), number("Ti_")},
       1},
      {index("IDXFZ", {"shproje", "shsk", "shvahed", "Codefaza"}), index("IDXFZ1", {"shproje", "shsk", "shvahed"}),
       index("IPSTV", {"shproje", "shsk", "Tabage", "shvahed"}),
       index("IPSTVF", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza"}), index("IFz", {"faza"})});
  createTable(
      env, d, "bankjd.DB",
      {{autoInc("No"), number("Shproje"), number("Shsk"), number("Shvahed"), number("CodeFaza"), text("Jedare"),
        number("Id_jedar"), shortInt("Id_njedar"), shortInt("Id_gjedar"), number("Masa1"), number("Masa2"),
        number("Z_1"), number("Z_2"), number("Tabage")},
       1},
      {index("IDXJD1", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza", "Id_jedar", "Id_njedar", "Id_gjedar"}),
       index("IDXJEDAR", {"shproje", "shsk", "shvahed", "Codefaza"}),
       index("IPSTVF", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza"})});
  createTable(env, d, "faza.db", {{autoInc("Codefaza"), text("Faza", 25)}, 1}, {index("IFaza", {"Faza"})});
  // The tables exist by now, and the database needs its environment and directory before it is
  // opened.
  database.setEnv(env);
  database.setDirectory(d);
  database.open();
}

namespace {

// Writes to the shared table directly, without a dataset and its edit states. Values are matched
// to columns by position, so each row below must follow the column order given in the constructor.
void insertRow(db::Database& database, const std::string& table, const pdx::Row& row) {
  auto shared = database.acquireTable(table);
  shared->insert(row, nullptr);
}

}  // namespace

void BuildingFixture::addProject(double number, const std::string& name, const std::string& city) {
  insertRow(database, "Bank1.DB", {number, name, std::string("1402/01/01"), city, 70.0, std::string("10")});
}

// The null leaves No to be numbered by the table, and project fills both Shproje and Shsk.
// addUnit(7, -1, 1) stores null, 7, 7, -1, 10, 10, 1, 0: the floor goes to Tabage and the unit to
// Shvahed, after the two heights and sizes between them.
void BuildingFixture::addUnit(double project, double floor, double unit, double height) {
  insertRow(database, "bankvh.DB", {pdx::Value{}, project, project, floor, height, 10.0, unit, 0.0});
}

// Here floor and unit are neighbours and the name precedes the code, unlike the order of the
// parameters.
void BuildingFixture::addSpace(double project, double floor, double unit, double code, const std::string& name) {
  insertRow(database, "bankfz.DB", {pdx::Value{}, project, project, floor, unit, name, code, 70.0});
}

// The floor goes last, into Tabage. kind, state and orientation fill Id_jedar, Id_njedar and
// Id_gjedar; the last two are Short columns and are given as integers, not doubles. The area
// becomes Masa1.
void BuildingFixture::addWall(double project, double floor, double unit, double code, double kind, int state,
                              int orientation, double area) {
  insertRow(database, "bankjd.DB",
            {pdx::Value{}, project, project, unit, code, std::string("wall"), kind, std::int64_t{state},
             std::int64_t{orientation}, area, 0.0, 0.5, 0.0, floor});
}

// Moves the dataset's cursor and leaves it at the end, so a test that cares about the position
// must set it again. Rows come in the order the dataset walks them, which makes the result fit for
// checking an index or a filter.
std::vector<long> BuildingFixture::column(db::Dataset& t, const std::string& field) {
  std::vector<long> out;
  t.first();
  while (!t.eof()) {
    out.push_back(static_cast<long>(t.fieldByName(field).asInteger()));
    t.next();
  }
  return out;
}

}  // namespace dbtest
