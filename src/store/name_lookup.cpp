/*
 * Walks a dataset from its first row, comparing the nameKey of both names, and stops at the first
 * match, so the cursor stays there.
 */
#include "store/name_lookup.h"

#include "common/persian_text.h"

namespace store {

std::optional<std::string> locateName(db::Dataset& rows, const std::string& field, const std::string& name) {
  const std::string wanted = common::persian::nameKey(name);
  if (wanted.empty()) return std::nullopt;
  for (rows.first(); !rows.eof(); rows.next()) {
    std::string stored = rows.fieldByName(field).asString();
    if (common::persian::nameKey(stored) == wanted) return stored;
  }
  return std::nullopt;
}

}  // namespace store
