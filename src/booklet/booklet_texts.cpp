/*
 * Builds the booklet's phrases by appending fixed UTF-8 pieces and formatted numbers to a string.
 * The pieces carry their own spaces and commas, so the functions add none between them. Wall and
 * roof lines start from a materials text such as materialsText makes, while window and door lines
 * look their caption up by type code.
 */
#include "booklet/booklet_texts.h"

#include <string>

#include "calc/window_door_types.h"
#include "common/number_text.h"
#include "common/number_words.h"
#include "rows/wall_codes.h"

// U+200C in UTF-8, joined to its neighbours by literal concatenation.
#define GARMA_ZWNJ "\xE2\x80\x8C"

namespace booklet {

// Some names are two words joined by a zero-width non-joiner, not two list items.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::string_view kMaterialNames[28] = {
    "آجرمعمولي",                         // Typ1
    "آجرنما",                            // Typ2
    "آجرمجوف",                           // Typ3
    "بلوك" GARMA_ZWNJ "سيماني",          // Typ4
    "اندودگچ",                           // Typ5
    "اندودسيمان",                        // Typ6
    "ملات" GARMA_ZWNJ "سيمان",           // Typ7
    "بتن" GARMA_ZWNJ "سنگين",            // Typ8
    "بتن" GARMA_ZWNJ "سبك",              // Typ9
    "كاشي" GARMA_ZWNJ "لعابي",           // Typ10
    "سراميك",                            // Typ11
    "آسفالت" GARMA_ZWNJ "سبك",           // Typ12
    "آسفالت" GARMA_ZWNJ "سنگين",         // Typ13
    "چوب" GARMA_ZWNJ "سخت",              // Typ14
    "چوب" GARMA_ZWNJ "نرم",              // Typ15
    "كف" GARMA_ZWNJ "پوش",               // Typ16
    "پشم" GARMA_ZWNJ "شيشه",             // Typ17
    "قيرگوني" GARMA_ZWNJ "وايزوگام",     // Typ18
    "پوكه" GARMA_ZWNJ "سقف",             // Typ19
    "طاق" GARMA_ZWNJ "ضربي",             // Typ20
    "شن" GARMA_ZWNJ "خشك",               // Typ21
    "اندودزيرگچ",                        // Typ22
    "سنگ" GARMA_ZWNJ "طبيعي",            // Typ23
    "تيرچه" GARMA_ZWNJ "بلوك20 ",        // Typ24
    "ورق" GARMA_ZWNJ "موجدارآزبست",      // Typ25
    "ورق" GARMA_ZWNJ "موجدارگالوانيزه",  // Typ26
    "آهن",                               // Typ27
    "نئوپان",                            // Typ28
};
// NOLINTEND(bugprone-suspicious-missing-comma)

const std::string_view kInchMark = "اينچ,";
const std::string_view kWindowDoorUSeparator = "،  ضريب هدايت=";
// Has no leading comma, unlike the window and door separator, because a non-empty materials text
// already ends with the comma of kInchMark.
const std::string_view kWallRoofUSeparator = "  ضريب هدايت=";
const std::string_view kMaterialsHeading = "نوع وضخامت مصالح بكار رفته درجداره" GARMA_ZWNJ "ها در تعريف كلي پروژه";
const std::string_view kApplianceCaption = " بار ناشي از وسايل گرمازا ( Btu/h )";
const std::string_view kApplianceSuffix = " لحاظ شده" GARMA_ZWNJ "است";
const std::string_view kSpaceLoadLead = "بار گرمايي براي فضاي";
const std::string_view kSpaceLoadWithAppliances = " با احتساب ضرايب وبار ناشي از وسايل گرمازا ( Btu/h )";
const std::string_view kSpaceLoadPlain = " با احتساب ضرايب( Btu/h )";
const std::string_view kSpaceLoadEnd = " محاسبه شده" GARMA_ZWNJ "است";

namespace {
// Opens the bracket that kRotationEnd closes, so the two belong together.
constexpr std::string_view kRotationLead = " (چرخش پلان درجهت عقربه" GARMA_ZWNJ "هاي ساعت";
constexpr std::string_view kRotationEnd = "درجه)";
}  // namespace

std::string floorCountWords(int floors) { return common::numberWords(floors); }

std::string materialsText(std::span<const std::string> typ) {
  std::string out;
  // The limit of 28 keeps a longer span from reading past kMaterialNames. Names and texts are
  // matched by position alone: with "4" at 0 and "1" at 5, the skipped fields still advance i, and
  // the names of Typ1 and Typ6 are used.
  for (std::size_t i = 0; i < typ.size() && i < 28; ++i) {
    if (typ[i].empty()) continue;
    out += kMaterialNames[i];
    out += typ[i];
    out += kInchMark;
  }
  return out;
}

std::string windowDoorLine(double code, double uValue) {
  // Written as a negated test so that NaN also gives an empty line; code <= 0 would let it
  // through.
  if (!(code > 0)) return {};
  std::string out;
  // The lookup gives null for a code without a type, so code 14 yields a line that begins with the
  // separator's comma.
  if (const calc::WindowDoorType* t = calc::windowDoorType(calc::wholeCode(code))) out += t->caption;
  out += kWindowDoorUSeparator;
  out += common::generalText(uValue).view();
  return out;
}

std::string wallRoofLine(std::string_view materials, double uValue) {
  std::string out(materials);
  out += kWallRoofUSeparator;
  // The view is used up within this statement, while the temporary it comes from still exists. An
  // empty materials text still gets the separator and value.
  out += common::generalText(uValue).view();
  return out;
}

std::string rotationLine(int degrees) {
  // Only exactly 0 gives no text. Nothing is wrapped or checked, so 360 would be printed as 360.
  if (degrees == 0) return {};
  std::string out(kRotationLead);
  out += std::to_string(degrees);
  out += kRotationEnd;
  return out;
}

std::string_view spaceLoadMiddle(bool appliance) { return appliance ? kSpaceLoadWithAppliances : kSpaceLoadPlain; }

}  // namespace booklet
