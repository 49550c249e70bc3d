#include "store/user_names.h"

#include <string_view>

#include "store/table_sources.h"

namespace store {

namespace {

// "Bank1.DB" of "/data/Bank1.DB".
std::string_view fileOf(std::string_view table) {
  if (auto slash = table.find_last_of("/\\"); slash != std::string_view::npos) table.remove_prefix(slash + 1);
  return table;
}

}  // namespace

std::string tableTitle(const std::string& table) {
  const std::string_view file = fileOf(table);
  if (file.empty()) return {};
  const TableSource* source = findTableSource(dataFolderTables(), file);
  return source ? source->title : std::string();
}

std::string fieldTitle(const std::string& table, const std::string& field) {
  if (field.empty()) return {};
  if (const FieldNote* note = shippedFieldNote(fileOf(table), field)) return note->caption;
  // A table the program does not ship (a copy under another name): the caption the
  // shipped tables give a field of that name, if any does.
  if (findTableSource(dataFolderTables(), fileOf(table))) return {};
  for (const TableSource& source : dataFolderTables())
    if (const FieldNote* note = shippedFieldNote(source.fileName, field); note && !note->caption.empty())
      return note->caption;
  return {};
}

}  // namespace store
