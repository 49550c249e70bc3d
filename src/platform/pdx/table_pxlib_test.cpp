// Every kind of table we write reads back, through pxlib (an independent reader) and
// through our own reader, with the fields, record count and values written.
#if __has_include(<paradox.h>)
extern "C" {
#include <paradox.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pdx/codepage.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

namespace fs = std::filesystem;

// A scratch directory that lives as long as the object. Tests declare it before their tables and
// views, so it is destroyed last, after those have closed their files.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("pdxwrite-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    // Process ids are reused, so a directory left by an earlier run may already have this name.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

// Swallows pxlib's messages; the tests judge by return codes instead.
void quietErrors(pxdoc_t*, int, const char*, void*) {}

// pxlib's view of a table: field types, names, sizes and every value.
struct PxView {
  // Also cleared when the blob file is refused or a record cannot be fetched, so a true value
  // means that every row was read.
  bool opened = false;
  // Stays true when no index path is given, so tests can check it for unkeyed tables as well.
  bool indexRead = true;
  std::vector<pxfield_t> fields;
  std::vector<std::string> names;
  int keyFields = 0;
  int records = 0;
  std::vector<std::vector<pxval_t*>> rows;
  pxdoc_t* doc = nullptr;
  pxdoc_t* index = nullptr;

  PxView(const std::string& db, const std::string& px, const std::string& mb) {
    doc = PX_new3(quietErrors, nullptr, nullptr, nullptr, nullptr);
    // Leaves fields and rows empty, so callers must check opened before they index into them.
    if (PX_open_file(doc, db.c_str()) < 0) return;
    opened = true;
    if (!mb.empty() && PX_set_blob_file(doc, mb.c_str()) < 0) opened = false;
    if (!px.empty()) {
      index = PX_new3(quietErrors, nullptr, nullptr, nullptr, nullptr);
      // The order matters: the index file is opened, then its entries are read, then it is
      // attached to the table. The first failure skips the rest.
      indexRead = PX_open_file(index, px.c_str()) >= 0 && PX_read_primary_index(index) >= 0 &&
                  PX_add_primary_index(doc, index) >= 0;
    }
    const int n = PX_get_num_fields(doc);
    pxfield_t* f = PX_get_fields(doc);
    for (int i = 0; i < n; ++i) {
      fields.push_back(f[i]);
      names.push_back(f[i].px_fname ? f[i].px_fname : "");
    }
    keyFields = doc->px_head->px_primarykeyfields;
    records = PX_get_num_records(doc);
    for (int r = 0; r < records; ++r) {
      pxval_t** values = PX_retrieve_record(doc, r);
      if (!values) {
        opened = false;
        return;
      }
      // Only the pointers are copied. The array that held them is freed at once, while the values
      // belong to rows until the destructor frees them.
      rows.emplace_back(values, values + n);
      doc->free(doc, values);
    }
  }
  ~PxView() {
    for (auto& row : rows)
      for (pxval_t* v : row) {
        if (!v) continue;
        // value is a union, so str.val is a real pointer only for types that carry text or bytes.
        // For the numeric types listed here the same storage holds a number, and freeing it would
        // corrupt the heap.
        if (!v->isnull && v->value.str.val && v->type != pxfShort && v->type != pxfLong && v->type != pxfAutoInc &&
            v->type != pxfDate && v->type != pxfTime && v->type != pxfNumber && v->type != pxfCurrency &&
            v->type != pxfTimestamp && v->type != pxfLogical)
          doc->free(doc, v->value.str.val);
        doc->free(doc, v);
      }
    // The document goes after the values, because they are released through doc->free.
    if (doc) {
      if (opened) PX_close(doc);
      PX_delete(doc);
    }
    if (index) {
      PX_close(index);
      PX_delete(index);
    }
  }
};

// Our value against pxlib's (pxlib reports empty numbers as 0 or INT_MIN).
void expectSame(const Value& ours, const pxval_t* theirs, const FieldDef& field, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_NE(theirs, nullptr);
  if (isNull(ours)) {
    if (theirs->isnull) return;
    switch (field.type) {
      case FieldType::Number:
      case FieldType::Money:
      case FieldType::Timestamp:
        EXPECT_EQ(theirs->value.dval, 0.0);
        return;
      case FieldType::Alpha:
      case FieldType::Memo:
      case FieldType::Graphic:
      case FieldType::Bcd:
        EXPECT_EQ(theirs->value.str.len, 0);
        return;
      default:
        EXPECT_TRUE(theirs->value.lval == 0 || theirs->value.lval == -2147483648L) << theirs->value.lval;
        return;
    }
  }
  // A fatal assertion in a helper ends only this call, so the caller goes on to the next field.
  ASSERT_FALSE(theirs->isnull) << "pxlib sees no value";
  switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
      // pxlib returns the raw code-page bytes, while our values are UTF-8, so its text is
      // converted before the comparison.
      EXPECT_EQ(std::get<std::string>(ours), toUtf8(std::string(theirs->value.str.val, theirs->value.str.len), 1256));
      break;
    case FieldType::Graphic: {
      const auto& b = std::get<Bytes>(ours).data;
      std::string seen(theirs->value.str.val, theirs->value.str.len);
      // pxlib drops the 8-byte prefix of a graphic only when it has a block of its own;
      // from a shared block it hands out as many bytes from the prefix on.
      std::string stored = std::string("\x01\0\0\x01", 4) + std::string(4, '\0') + std::string(b.begin(), b.end());
      // The length is written low byte first: 300 is stored as 2C 01 00 00.
      for (int i = 0; i < 4; ++i) stored[4 + i] = static_cast<char>((b.size() >> (8 * i)) & 0xFF);
      // For a 300-byte picture pxlib may return the 8 prefix bytes and the first 292 picture
      // bytes. That exact pattern is accepted as a match; anything else, and any picture over 2048
      // bytes, must be equal as it stands.
      if (b.size() <= 2048 && seen == stored.substr(0, b.size())) seen = std::string(b.begin(), b.end());
      EXPECT_EQ(std::string(b.begin(), b.end()), seen);
      break;
    }
    case FieldType::Bcd:
      // Compared as numbers, since the two texts may differ in trailing zeros, as "3.25" and
      // "3.2500" do.
      EXPECT_EQ(std::stod(std::get<std::string>(ours)), std::stod(theirs->value.str.val));
      break;
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Timestamp:
      EXPECT_EQ(std::get<double>(ours), theirs->value.dval);
      break;
    case FieldType::Logical:
      EXPECT_EQ(std::get<bool>(ours), theirs->value.lval != 0);
      break;
    default:
      EXPECT_EQ(std::get<std::int64_t>(ours), static_cast<std::int64_t>(theirs->value.lval));
  }
}

// One table to write and check. The entries in kinds() fill these members by position, so a new
// member in the middle shifts them all. name also becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct Kind {
  std::string name;
  TableSchema schema;
  std::string password;
  int blockKiB = 2;
  bool blobs = false;      // pxlib reads the .MB
  bool pxlibIndex = true;  // pxlib checks the .PX (it handles one or two levels only)
  // A function, so the rows are built only when the test body runs.
  std::function<std::vector<Row>()> rows;
};

// Row builders index this list modulo 8, so it must keep at least eight entries. The third holds a
// zero-width non-joiner, which has to survive the conversion to the code page and back.
const std::string kPersian[] = {"تهران", "پنجره", "مي\u200cخواهيد", "ديوار", "كف", "سقف", "درب", "ژاله چگونه گفت"};

// Values follow the field order of plainSchema. The columns go empty at different intervals, so
// the empty fields fall in changing combinations. Row 3, for example, has no Name and no Ok, but
// has Amount -37.25, Qty -3 and Big -300000.
std::vector<Row> plainRows(int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    Row r;
    r.push_back(Value{});  // + assigned
    r.push_back(i % 7 == 3 ? Value{} : Value{kPersian[i % 8] + " " + std::to_string(i)});
    r.push_back(i % 5 == 4 ? Value{} : Value{(i % 2 ? -1.0 : 1.0) * (i * 12.25 + 0.5)});
    r.push_back(i % 6 == 5 ? Value{} : Value{static_cast<std::int64_t>(i % 2 ? -i : i)});
    r.push_back(i % 4 == 3 ? Value{} : Value{i % 2 == 0});
    r.push_back(Value{static_cast<std::int64_t>(738965 + i)});
    r.push_back(i % 3 == 2 ? Value{} : Value{static_cast<std::int64_t>(-100000 * i)});
    // Row 0 yields -0 here, the case that the test body turns into +0 before comparing.
    r.push_back(Value{i * -0.01});
    r.push_back(Value{static_cast<std::int64_t>(i * 1000 % 86400000)});
    r.push_back(Value{std::to_string(i) + ".25"});
    rows.push_back(r);
  }
  return rows;
}

// KEYS is the number of leading fields in the primary key; 0 makes the table unkeyed.
TableSchema plainSchema(int keys) {
  TableSchema s;
  s.fields = {{"No", FieldType::AutoInc, 0}, {"Name", FieldType::Alpha, 30}, {"Amount", FieldType::Number, 0},
              {"Qty", FieldType::Short, 0},  {"Ok", FieldType::Logical, 0},  {"Day", FieldType::Date, 0},
              {"Big", FieldType::Long, 0},   {"Price", FieldType::Money, 0}, {"At", FieldType::Time, 0},
              {"Exact", FieldType::Bcd, 2}};
  s.keyFields = keys;
  return s;
}

std::vector<Kind> kinds() {
  std::vector<Kind> k;
  k.push_back({"keyed", plainSchema(1), "", 2, false, true, [] { return plainRows(40); }});
  k.push_back({"unkeyed", plainSchema(0), "", 2, false, true, [] { return plainRows(40); }});
  k.push_back({"encrypted", plainSchema(1), "72630", 2, false, true, [] { return plainRows(40); }});
  k.push_back({"empty", plainSchema(1), "", 2, false, true, [] { return std::vector<Row>{}; }});
  // Small blocks and many rows spread the data over several blocks.
  k.push_back({"multiblock", plainSchema(1), "", 1, false, true, [] { return plainRows(700); }});
  // A long alpha key makes .PX entries big (8 to a 1 KiB block): 300 rows give two
  // index levels, 600 rows three.
  TableSchema wide;
  wide.fields = {{"Code", FieldType::Alpha, 120}, {"Val", FieldType::Number, 0}};
  wide.keyFields = 1;
  auto wideRows = [](int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
      char code[16];
      // 7919 shares no factor with 300 or 600, so every code appears exactly once but out of
      // order. With 300 rows the codes start 0, 119, 238, which makes the table sort them by key.
      std::snprintf(code, sizeof code, "K%05d", (i * 7919) % count);
      rows.push_back({Value{std::string(code) + " " + kPersian[i % 8]}, Value{i * 1.5}});
    }
    return rows;
  };
  k.push_back({"twolevels", wide, "", 1, false, true, [=] { return wideRows(300); }});
  // pxlibIndex is false here, so pxlib reads the rows without the .PX.
  k.push_back({"threelevels", wide, "", 1, false, false, [=] { return wideRows(600); }});
  TableSchema blobs;
  blobs.fields = {{"No", FieldType::AutoInc, 0}, {"Note", FieldType::Memo, 20}, {"Pic", FieldType::Graphic, 10}};
  blobs.keyFields = 1;
  k.push_back(
      {"blobs", blobs, "", 2, true, true, [] {
         std::vector<Row> rows;
         // The sizes include none at all, values on both sides of Pic's declared size of 10, and
         // much longer ones. A size of 0 is written as an empty value.
         const std::size_t sizes[] = {0, 5, 10, 11, 300, 2000, 2049, 9000};
         for (int i = 0; i < 16; ++i) {
           const std::size_t n = sizes[i % 8];
           std::string memo;
           while (memo.size() < n) memo += kPersian[(memo.size() / 7) % 8].substr(0, 2) + "ab";
           // The text grows four bytes at a time, a two-byte Persian letter and "ab", so this cut
           // can fall inside a letter.
           memo = memo.substr(0, n);
           // A lead byte left at the end would be broken UTF-8. At 5 bytes the fifth is such a
           // byte and becomes 'x'.
           if (!memo.empty() && (static_cast<unsigned char>(memo.back()) & 0xC0) == 0xC0) memo.back() = 'x';
           // Shifted by three places so that memo and picture differ in size within a row: row 0
           // has no memo and an 11-byte picture.
           std::vector<std::uint8_t> pic(sizes[(i + 3) % 8]);
           for (std::size_t j = 0; j < pic.size(); ++j) pic[j] = static_cast<std::uint8_t>(j * 31 + i);
           if (pic.size() >= 2) pic[0] = 'B', pic[1] = 'M';
           rows.push_back({Value{}, memo.empty() ? Value{} : Value{memo}, pic.empty() ? Value{} : Value{Bytes{pic}}});
         }
         return rows;
       }});
  return k;
}

class WrittenTable : public ::testing::TestWithParam<Kind> {};

// Writes the rows and compares them three ways: the reopened table against the input, our plain
// reader against the table, and pxlib against the table. A fault shared by our writer and reader
// can still show up in the pxlib part.
TEST_P(WrittenTable, ReadsBackThroughPxlibAndOurReader) {
  const Kind& kind = GetParam();
  TempDir dir;
  const std::string path = dir.file("T.DB");
  CreateOptions create;
  create.password = kind.password;
  create.blockSizeKiB = kind.blockKiB;
  Table::create(path, kind.schema, create);
  OpenOptions open;
  open.writable = true;
  if (!kind.password.empty()) open.passwords = {kind.password};
  std::vector<Row> rows = kind.rows();
  {
    // The inner scope closes the table, so the values checked below come from a fresh open of the
    // files.
    auto table = Table::open(path, open);
    Transaction t;
    // Joining puts all the inserts into one commit.
    t.join(*table);
    for (const Row& r : rows) table->insert(r);
    t.commit();
  }
  auto table = Table::open(path, open);
  ASSERT_EQ(table->size(), rows.size());
  std::vector<Row> ours;
  for (RowId id : table->scan()) ours.push_back(table->row(id));

  // Our reader, straight from the files.
  TableImage image = readTable(Env::real(), path, open.passwords);
  ASSERT_EQ(image.records.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(decodeRow(image, r), ours[r]) << r;

  // Every row written is there once (keyed tables come back in key order).
  std::vector<Row> expected = rows;
  // The rows were inserted with an empty No, and the table numbers them 1, 2, 3 in insertion
  // order.
  for (std::size_t r = 0; r < expected.size(); ++r)
    if (kind.schema.fields[0].type == FieldType::AutoInc) expected[r][0] = static_cast<std::int64_t>(r + 1);
  for (Row& r : expected)
    for (Value& v : r)
      if (auto d = std::get_if<double>(&v); d && *d == 0) *d = 0.0;  // -0 is stored as +0
  // Keyed tables in key order (the keys here sort alike as UTF-8 and as code-page bytes),
  // unkeyed ones in insertion order.
  if (kind.schema.keyFields > 0)
    std::stable_sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) {
      // The key is text in the wide tables and an integer in the others.
      if (std::holds_alternative<std::string>(a[0])) return std::get<std::string>(a[0]) < std::get<std::string>(b[0]);
      return std::get<std::int64_t>(a[0]) < std::get<std::int64_t>(b[0]);
    });
  EXPECT_EQ(ours, expected);

  // pxlib.
  const std::string px = kind.schema.keyFields > 0 && kind.pxlibIndex ? dir.file("T.PX") : "";
  std::string mb;
  if (kind.blobs) {
    // pxlib 0.6.8 overruns its stack on a blob file whose size is a whole number of
    // 4 KiB blocks (every genuine one); one byte more and it reads it.
    mb = dir.file("pxlib.MB");
    // The extra byte goes into a copy, so T.MB stays as our writer left it.
    fs::copy_file(dir.file("T.MB"), mb);
    std::FILE* f = std::fopen(mb.c_str(), "ab");
    std::fputc(0, f);
    // Closing flushes the byte to disk before pxlib opens the copy.
    std::fclose(f);
  }
  PxView view(path, px, mb);
  ASSERT_TRUE(view.opened) << "pxlib cannot read " << kind.name;
  EXPECT_TRUE(view.indexRead) << "pxlib refuses the .PX";
  ASSERT_EQ(view.fields.size(), kind.schema.fields.size());
  for (std::size_t f = 0; f < view.fields.size(); ++f) {
    EXPECT_EQ(view.names[f], kind.schema.fields[f].name);
    // Holds only while the FieldType values equal pxlib's own type numbers.
    EXPECT_EQ(view.fields[f].px_ftype, static_cast<int>(kind.schema.fields[f].type));
  }
  EXPECT_EQ(view.keyFields, kind.schema.keyFields);
  // Fatal, because the loops below index view.rows by our row count.
  ASSERT_EQ(view.rows.size(), rows.size());
  for (std::size_t r = 0; r < ours.size(); ++r)
    for (std::size_t f = 0; f < ours[r].size(); ++f)
      expectSame(ours[r][f], view.rows[r][f], kind.schema.fields[f],
                 kind.name + " row " + std::to_string(r) + " field " + kind.schema.fields[f].name);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrittenTable, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

// Genuine BDE tables rewritten by us (after a change) still read in pxlib as before.
TEST(RewrittenGenuineTable, ReadsInPxlibWithTheSameValues) {
  GARMA_NEEDS_REFERENCE();
  const std::string samples = test::referenceFolder() + "bde-samples/";
  struct Sample {
    const char* folder;
    const char* stem;
    // Position matters: the table file comes first and, if there is more than one, the primary
    // index second.
    std::vector<const char*> extensions;
  };
  const Sample tables[] = {
      {"db", "AREACODES", {".DB", ".PX", ".XG0", ".YG0"}},
      {"db", "ORDERS", {".DB", ".PX"}},
      {"fields", "long", {".db", ".px"}},
      {"encrypt", "encrypted", {".db"}},
  };
  for (const Sample& sample : tables) {
    SCOPED_TRACE(sample.stem);
    TempDir dir;
    for (const char* ext : sample.extensions) {
      // The reference files are read only; a table without write permission stays so.
      const std::string copy = dir.file(std::string(sample.stem) + ext);
      fs::copy_file(samples + sample.folder + "/" + sample.stem + ext, copy);
      fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    }
    const std::string path = dir.file(std::string(sample.stem) + sample.extensions[0]);
    OpenOptions o;
    o.writable = true;
    o.passwords = {"123"};
    std::vector<Row> rows;
    {
      // This scope ends before pxlib opens the files, so the rewriting table is closed by then.
      auto t = Table::open(path, o);
      for (RowId id : t->scan()) rows.push_back(t->row(id));
      // Remove the last row and put it back: every file is rewritten.
      const RowId last = t->scan().back();
      t->remove(last);
      // rows holds copies, so the values outlive the removal. Taking the last row lets it return
      // to the end, and the scan order in rows still fits the comparison below.
      t->insert(rows.back());
    }
    const std::string px =
        sample.extensions.size() > 1 ? dir.file(std::string(sample.stem) + sample.extensions[1]) : "";
    // No blob file is passed, which is why blob fields are left out of the comparison.
    PxView view(path, px, "");
    ASSERT_TRUE(view.opened);
    EXPECT_TRUE(view.indexRead);
    ASSERT_EQ(view.rows.size(), rows.size());
    // Opened read-only, just for the field definitions that expectSame needs.
    auto t = Table::open(path, OpenOptions{{"123"}, false, 0, nullptr});
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t f = 0; f < rows[r].size(); ++f)
        if (!isBlob(t->fields()[f].type))
          expectSame(rows[r][f], view.rows[r][f], t->fields()[f], "row " + std::to_string(r));
  }
}

}  // namespace
}  // namespace pdx
#endif  // paradox.h
