// The data folder's tables and text fields as a person knows them, for the sentences
// that report an error about one ("the project name is too long", not "Bank1.DB: field
// NAME"). Names are the windows' own captions, without their colons, as the tables'
// schemas give them (table_sources.h).
//
// Who: pure functions, any thread. Names compare without regard to case; a table may
// be given with its folder and extension ("/data/Bank1.DB").
#pragma once

#include <string>

namespace store {

// The Persian name of TABLE (UTF-8); empty for a table the program does not know.
std::string tableTitle(const std::string& table);

// The Persian name of FIELD of TABLE, as the box that edits it is captioned; empty for
// a field without one.
std::string fieldTitle(const std::string& table, const std::string& field);

}  // namespace store
