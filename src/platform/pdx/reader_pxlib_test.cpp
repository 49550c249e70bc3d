// Every genuine table of the reference set reads as pxlib (an independent reader) reads
// it: same fields, key count, record count and values.
#if __has_include(<paradox.h>)
extern "C" {
#include <paradox.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pdx/codepage.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader.h"
#include "tests/reference_files.h"

namespace pdx {
namespace {

namespace fs = std::filesystem;

// Reads each sample table twice, once with readTable and once through pxlib, and compares the two
// results: field definitions and key count first, then record count, then values. readWithPxlib
// fills a PxTable, which owns the pxlib document and its values until the test ends, and
// expectSame judges one value at a time. Blob fields are compared by definition only. The list of
// tables becomes the test parameters, so each file is a test of its own and one bad table does not
// hide the others.
const std::string kSamples = test::referenceFolder() + "bde-samples";

// Every genuine table of the samples; without them one placeholder, whose test skips
// itself with the reason.
std::vector<std::string> genuineTables() {
  // Returning here also keeps directory_iterator from throwing on a folder that does not exist.
  if (!test::haveReference()) return {"reference tables absent"};
  std::vector<std::string> tables;
  for (const char* folder : {"db", "encrypt", "fields", "joins"})
    for (const auto& entry : fs::directory_iterator(kSamples + "/" + folder)) {
      std::string ext = entry.path().extension().string();
      if (ext == ".DB" || ext == ".db") tables.push_back(entry.path().string());
    }
  // directory_iterator gives no fixed order; sorting keeps the order of the tests the same from
  // run to run.
  std::sort(tables.begin(), tables.end());
  return tables;
}

// With this silent callback, a pxlib failure shows only in return values, which readWithPxlib
// turns into false.
void quietErrors(pxdoc_t*, int, const char*, void*) {}

// pxlib's reading of one table: raw per-field values.
struct PxTable {
  // Shallow copies: px_fname inside them still points to pxlib's memory, so names keeps its own
  // strings.
  std::vector<pxfield_t> fields;
  std::vector<std::string> names;
  int keyFields = 0;
  std::vector<std::vector<pxval_t*>> rows;
  pxdoc_t* doc = nullptr;
  // Values go back through the document's own free, so they must be released before the document
  // is deleted. A PxTable must not be copied: both copies would free the same pointers.
  ~PxTable() {
    for (auto& row : rows) {
      for (pxval_t* v : row) {
        if (!v) continue;
        // Only the listed types keep their value in a separate buffer. For the others the same
        // storage holds a number, which must not be freed as a pointer.
        if (!v->isnull && v->value.str.val &&
            (v->type == pxfAlpha || v->type == pxfBCD || v->type == pxfBytes || v->type == pxfMemoBLOb ||
             v->type == pxfBLOb || v->type == pxfFmtMemoBLOb || v->type == pxfOLE || v->type == pxfGraphic))
          doc->free(doc, v->value.str.val);
        doc->free(doc, v);
      }
    }
    if (doc) {
      PX_close(doc);
      PX_delete(doc);
    }
  }
};

// The document is stored in t before anything can fail, so after a false return the destructor
// still releases what was read so far.
bool readWithPxlib(const std::string& path, PxTable& t) {
  t.doc = PX_new3(quietErrors, nullptr, nullptr, nullptr, nullptr);
  if (PX_open_file(t.doc, path.c_str()) < 0) return false;
  // pxlib 0.6.8 overruns its stack opening any genuine .MB file, so blob fields are not
  // read here; BlobValues checks them.
  const int n = PX_get_num_fields(t.doc);
  pxfield_t* fields = PX_get_fields(t.doc);
  for (int i = 0; i < n; ++i) {
    t.fields.push_back(fields[i]);
    t.names.push_back(fields[i].px_fname ? fields[i].px_fname : "");
  }
  t.keyFields = t.doc->px_head->px_primarykeyfields;
  const int records = PX_get_num_records(t.doc);
  for (int r = 0; r < records; ++r) {
    pxval_t** values = PX_retrieve_record(t.doc, r);
    if (!values) return false;
    // The row takes over the pxval_t pointers; the next line frees just the array that carried
    // them.
    t.rows.emplace_back(values, values + n);
    t.doc->free(t.doc, values);
  }
  return true;
}

// Compares our value with pxlib's, allowing pxlib's known ways of reporting empty fields.
void expectSame(const Value& ours, const pxval_t* theirs, const FieldDef& field, int codePage,
                const std::string& where) {
  // The ASSERTs below leave only this function, so the caller goes on with the next field; the
  // trace tells which one failed.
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
      case FieldType::Long:
      case FieldType::Date:
      case FieldType::Time:
      case FieldType::AutoInc:
      case FieldType::Short:
        // Four zero bytes give -2147483648 when the flipped sign bit of a stored integer is turned
        // back, so both forms count as empty.
        EXPECT_TRUE(theirs->value.lval == 0 || theirs->value.lval == -2147483648L) << theirs->value.lval;
        return;
      default:
        // Empty texts and blobs: pxlib may hand an empty string.
        EXPECT_EQ(theirs->value.str.len, 0) << "pxlib sees a value where we see none";
        return;
    }
  }
  // The leniency is one-sided: pxlib may report zero where we read null, but a value of ours that
  // pxlib calls null is a failure.
  ASSERT_FALSE(theirs->isnull) << "we see a value where pxlib sees none";
  switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::FmtMemo:
      EXPECT_EQ(std::get<std::string>(ours),
                toUtf8(std::string(theirs->value.str.val, theirs->value.str.len), codePage));
      break;
    case FieldType::Bcd: {
      // pxlib writes "1." for no decimals and prints nibbles above 9 as the characters
      // after '9'; we read those as zeros.
      std::string text(theirs->value.str.val);
      // For example "12.5:" is cut to "12.5" and "1." becomes "1". Ours must then start with that
      // text and continue with zeros only, so "12.50" passes.
      text = text.substr(0, text.find_first_not_of("-.0123456789"));
      if (!text.empty() && text.back() == '.') text.pop_back();
      const std::string& mine = std::get<std::string>(ours);
      EXPECT_EQ(mine.substr(0, text.size()), text);
      EXPECT_EQ(mine.find_first_not_of('0', text.size()), std::string::npos) << mine;
      break;
    }
    case FieldType::Binary:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Bytes: {
      const auto& bytes = std::get<Bytes>(ours).data;
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(theirs->value.str.val, theirs->value.str.len));
      break;
    }
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Timestamp:
      EXPECT_EQ(std::get<double>(ours), theirs->value.dval);
      // Compared without tolerance, because both readers decode the same stored bytes.
      break;
    case FieldType::Logical:
      EXPECT_EQ(std::get<bool>(ours), theirs->value.lval != 0);
      break;
    default:
      EXPECT_EQ(std::get<std::int64_t>(ours), static_cast<std::int64_t>(theirs->value.lval));
  }
}

class GenuineTable : public ::testing::TestWithParam<std::string> {};

TEST_P(GenuineTable, ReadsAsPxlibReadsIt) {
  GARMA_NEEDS_REFERENCE();
  const std::string path = GetParam();
  TableImage image = readTable(Env::real(), path, {"123"});
  PxTable px;
  ASSERT_TRUE(readWithPxlib(path, px)) << "pxlib cannot read " << path;
  ASSERT_EQ(image.fields.size(), px.fields.size());
  for (std::size_t f = 0; f < image.fields.size(); ++f) {
    // Holds only while the FieldType enumerators have the numeric values of pxlib's type codes.
    EXPECT_EQ(static_cast<int>(image.fields[f].type), px.fields[f].px_ftype) << f;
    EXPECT_EQ(image.fields[f].name, toUtf8(px.names[f], image.info.codePage)) << f;
    // For a BCD field, size is the number of decimals, not a length in bytes.
    if (image.fields[f].type == FieldType::Bcd)
      EXPECT_EQ(image.fields[f].size, px.fields[f].px_fdc) << f;
    else
      EXPECT_EQ(image.fields[f].size, px.fields[f].px_flen) << f;
  }
  EXPECT_EQ(image.keyFields, px.keyFields);
  // An ASSERT, since the loop below indexes px.rows by our record number.
  ASSERT_EQ(image.records.size(), px.rows.size());
  for (std::size_t r = 0; r < image.records.size(); ++r) {
    Row row = decodeRow(image, r);
    for (std::size_t f = 0; f < row.size(); ++f)
      if (!isBlob(image.fields[f].type))
        expectSame(row[f], px.rows[r][f], image.fields[f], image.info.codePage,
                   "record " + std::to_string(r) + " field " + image.fields[f].name);
  }
}

INSTANTIATE_TEST_SUITE_P(BdeSamples, GenuineTable, ::testing::ValuesIn(genuineTables()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // gtest wants unique names without punctuation: a file C.DB in folder
                           // joins becomes "joins_C_DB". The folder keeps files of the same name
                           // apart.
                           std::string name = fs::path(info.param).parent_path().filename().string() + "_" +
                                              fs::path(info.param).filename().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace pdx
#endif  // paradox.h
