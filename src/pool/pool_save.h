// What saving a pool record checks, in the order the pool data window checks it, over
// the texts of its boxes: the first check that fails gives the message the window shows
// and nothing is written; when every check passes, the complete set of values the
// window writes into the record.
//
// Order: project number not 0; name, date, city not empty; the fifteen numbers not 0
// (whole numbers but for the two ppm values); a filter chosen; no other record with
// that number when the record is new. Numbers are read as every box is read: trimmed,
// "0" put in front, converted; a text that is still not a number (a minus, a decimal
// point in a whole-number box, a letter) throws common::ConversionError, which ends
// the save as well.
//
// Pure function; the duplicate lookup is handed in. Company and engineer (`CoN`,
// `EngN`) belong to the calculation window and are not part of this save.
#pragma once

#include <functional>
#include <string>

#include "rows/pool_record.h"

namespace pool {

inline constexpr const char* kIncompleteMessage = "!داده ها کامل نيست";
inline constexpr const char* kDuplicateRecordMessage = "ركورد تكراري است";

// The filter list of the window, by item index (`NoFilter`).
inline constexpr const char* kFilterNames[] = {"شني", "دياتمايت"};

// The texts of the pool data window's boxes that saving reads.
struct PoolBoxes {
  std::string number;      // de1, SHPROJE
  std::string name;        // De2, NAME
  std::string date;        // De3, DATE1
  std::string city;        // De4, Shahr
  std::string SMPool;      // De15
  std::string HajmPool;    // De16
  std::string MojazColor;  // DBEdit2 (decimals allowed)
  std::string Pmptasfye;   // DBEdit3
  std::string TiPool;      // DBEdit4
  std::string MojazZaj;    // DBEdit12 (decimals allowed)
  std::string VaznShena;   // DBEdit1
  std::string TiMohit;     // DBEdit5
  std::string Tiwater1;    // DBEdit6
  std::string Tiwater4;    // DBEdit10
  std::string Tiwater2;    // DBEdit7
  std::string Tiwater3;    // DBEdit8
  std::string MGardesh;    // DBEdit9
  std::string NoPool;      // DBEdit11
  std::string ZET;         // DBEdit13
  std::string filter;      // ComboBox2's text
  int filterIndex = -1;    // ComboBox2's item index
};

struct PoolSave {
  std::string message;  // the first failing check; empty when the record may be saved
  PoolRecord row;       // every field the window writes (all but CoN and EngN)

  bool ok() const { return message.empty(); }
};

// `numberTaken` tells whether a record with that project number is stored; it is asked
// only for a new record (an edited record keeps its number).
PoolSave checkPoolSave(const PoolBoxes& boxes, bool newRecord, const std::function<bool(int number)>& numberTaken);

}  // namespace pool
