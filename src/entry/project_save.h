// Saving a project of page 1: the texts the engineer typed go in once; out comes either
// the first failing check's message (nothing is written) or the complete row to write
// into Bank1.DB, every field the page edits, read once from those texts and the city's
// climate. The page writes that row and nothing else.
//
// Order: fill-ins, indoor temperature 50..110, safety factor 0..100, the eight U-values
// 0..2, the city known, project number >= 1, no other project with that number.
// Numbers are read as the boxes are read everywhere ("0" put in front): a text that is
// still not a number throws common::ConversionError, which ends the save as well.
//
// Pure functions; the city and duplicate lookups are handed in.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "rows/building_rows.h"

namespace entry {

// The messages, exactly as shown.
inline constexpr const char* kIndoorTempMessage = "دماي طرح داخل را تصحيح كنيد";
inline constexpr const char* kSafetyFactorMessage = "ضريب اطمينان را تصحيح كنيد";
inline constexpr const char* kUValueMessage = "ضريب هدايت هرارتي جداره ها را تصحيح كنيد";
inline constexpr const char* kCityMessage = "شهر و مشخصات مربوط به آن را وارد كنيد";
inline constexpr const char* kProjectNumberMessage = "پس از وارد كردن شماره پروژه داده ها را ذخيره كنيد";
inline constexpr const char* kDuplicateMessage = "ركورد تكراري است";

// The U-value boxes in the order they are checked.
enum UValueBox { VAL_K, VAL_D, Win_K, Win_D, DOR_K, DOR_D, Sakf_K, Sakf_D, kUValueBoxes };

// The U-value fields, in UValueBox order.
static_assert(kUValueBoxes == calc::kProjectUValues);
inline constexpr const std::array<const char*, kUValueBoxes>& kUValueFields = calc::kProjectUValueFields;

// The texts of page 1's boxes, as typed.
struct ProjectBoxes {
  std::string number;        // de1, SHPROJE
  std::string name;          // De2, NAME
  std::string date;          // De3, DATE1
  std::string city;          // de4, SHAHR
  std::string indoorTemp;    // De13, Ti1
  std::string safetyFactor;  // De14, Sf
  std::array<std::string, kUValueBoxes> uValues;
  std::string altitudeShown;  // Edit1 (display only)
  std::string outdoorShown;   // Edit2 (display only)
  std::string waterTemp;      // De15, TAG1
  std::string waterDiff;      // De16, EDMr
};

// Step 1: every box of number, date, city, U-values, Ti1, Sf, Edit1 and Edit2 that is
// empty gets "0" (the name and the water temperatures stay as they are).
void fillInZeros(ProjectBoxes& boxes);

struct CityClimate {
  double altitude = 0;     // Ertefa, ft
  double outdoorTemp = 0;  // Dama_kd, F
  std::string name = {};   // Name_shahr as stored, when the lookup matched another spelling
};

struct ProjectSaveLookups {
  // The climate of a city of shahrg.db by its name; nothing when it is not there.
  std::function<std::optional<CityClimate>(const std::string& city)> city;
  // Whether a project with this number is stored (the duplicate test).
  std::function<bool(int number)> numberTaken;
};

struct ProjectSaveEdit {
  bool newRecord = true;      // after "new"; false after "edit"
  int numberAtEditStart = 0;  // the number shown when the edit began
};

// The row page 1 writes into Bank1.DB: every field its boxes edit and the values derived
// from the city (Hi the city's Ertefa rounded to a whole number, To1 its Dama_kd, Ga
// Chegali(Hi, To1), Tg Damaz(To1)); Sf keeps the safety factor's text after the fill-in;
// an empty water-temperature box reads as 0.
using ProjectRow = calc::ProjectRow;

struct ProjectSave {
  std::string message;  // the first failing check; empty when the project may be saved
  ProjectBoxes shown;   // the boxes after the fill-ins, saved or not (the page shows them)
  ProjectRow row;       // the row to write; meaningful when ok()

  bool ok() const { return message.empty(); }
};

// The fill-ins, then steps 2 to 8, over the TYPED texts. The duplicate lookup runs only
// for a new project or a changed number. Throws common::ConversionError for a box that
// is not a number (the boxes read before it are the only ones read).
ProjectSave checkProjectSave(const ProjectBoxes& typed, const ProjectSaveEdit& edit, const ProjectSaveLookups& lookups);

}  // namespace entry
