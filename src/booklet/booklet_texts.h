// Texts of the calculation booklet that are pure functions of the project's
// data: the floor count in words, the materials text of a layer set, the window,
// door, wall and roof lines of the title, the rotation line, and the fixed
// phrases around the space values. Texts are UTF-8; where a Persian word runs
// into its suffix (or into the next word of a compound) a zero-width
// non-joiner (U+200C) keeps the letters apart, as the printed booklet needs.
// Pure functions; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace booklet {

// Material names of the layer fields `Typ1` to `Typ28`, in field order.
extern const std::string_view kMaterialNames[28];

// Inch mark that follows each thickness.
extern const std::string_view kInchMark;

// Separators before a U-value: window and door lines, wall and roof lines.
extern const std::string_view kWindowDoorUSeparator;
extern const std::string_view kWallRoofUSeparator;

// Heading over the eight material lines of the title.
extern const std::string_view kMaterialsHeading;

// Appliance note of a space footer (caption, and the suffix after `V_varm`).
extern const std::string_view kApplianceCaption;
extern const std::string_view kApplianceSuffix;

// Sentence of the space load: lead, the two middles (with and without
// appliances) and the end after the load.
extern const std::string_view kSpaceLoadLead;
extern const std::string_view kSpaceLoadWithAppliances;
extern const std::string_view kSpaceLoadPlain;
extern const std::string_view kSpaceLoadEnd;

// The number of floors as written in the title ("سه"; 51 and above in digits).
std::string floorCountWords(int floors);

// Materials text of a layer set: for each non-empty field of `typ` (the texts
// of `Typ1`, `Typ2`, ... in order; at most 28 are read), its material name, the
// field's text and the inch mark, run together. An empty span (no layer row)
// gives an empty text.
std::string materialsText(std::span<const std::string> typ);

// Window or door line of the title: the caption of type `code`, the separator
// and `uValue` in general format; empty for a code of 0 or less. A code above
// 0 without a type (outside 1..13) keeps the U-value part without a caption.
std::string windowDoorLine(double code, double uValue);

// Wall or roof line of the title: the materials text, the separator and
// `uValue` in general format.
std::string wallRoofLine(std::string_view materials, double uValue);

// Rotation line of the title for a clockwise plan rotation in degrees: empty
// for 0, else the sentence with the degrees (45, 90, ... 315).
std::string rotationLine(int degrees);

// Middle of the space load sentence: with or without the appliance words.
std::string_view spaceLoadMiddle(bool appliance);

}  // namespace booklet
