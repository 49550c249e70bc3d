// Finding a row by a name a person typed: the city of page 1, a space name, a term of
// the dictionary. The stored name is found whether the person wrote a word break with a
// zero-width non-joiner, a blank or nothing, and whichever keyboard typed yeh and kaf
// ("بندرعباس" finds "بندر عباس", "هواگرفتگي" finds "هوا‌گرفتگي"); the stored
// spelling is what the caller then shows and stores.
//
// Who: user-interface thread, like the cursors it moves.
#pragma once

#include <optional>
#include <string>

#include "platform/db/dataset.h"

namespace store {

// Moves ROWS (open) to its first row, in its current order, whose FIELD is the same
// name as NAME (common::persian::sameName), and returns that row's stored name; nothing
// (and ROWS at its end) when no row matches or NAME holds nothing but blanks.
std::optional<std::string> locateName(db::Dataset& rows, const std::string& field, const std::string& name);

}  // namespace store
