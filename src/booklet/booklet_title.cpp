/*
 * Turns the project's numbers and codes into finished strings, so that the title band only has to
 * print them. makeBookletTitle copies the typed texts, formats the figures and leaves the wording
 * of each line to helpers. Fields it does not assign stay empty.
 */
#include "booklet/booklet_title.h"

#include "booklet/booklet_texts.h"
#include "common/number_text.h"

namespace booklet {

// Indexed by TitleLine, so the order must follow that enum: entry 4 captions kOutsideWindow.
const char* const kTitleLineCaptions[8] = {"ديوار خارجي:", "ديوار داخلي:", "سقف خارجي:", "سقف داخلي:",
                                           "پنجره خارجي:", "پنجره داخلي:", "درب خارجي:", "درب داخلي:"};

BookletTitle makeBookletTitle(const BookletTitleInput& in, int floorCount, int rotationDegrees) {
  BookletTitle t;
  t.company = in.CoN;
  t.engineer = in.EngN;
  t.date = in.DATE1;
  t.projectNumber = std::string(common::generalText(in.SHPROJE).view());
  t.projectName = in.NAME;
  t.city = in.SHAHR;
  if (in.city) {
    t.humidity = std::string(common::generalText(in.city->DarsadRotobat).view());
    // Altitude and temperature can be negative and carry their sign last: -5.5 becomes "5.5-".
    t.altitude = std::string(common::generalTextTrailingMinus(in.city->Ertefa).view());
    t.designTemperature = std::string(common::generalTextTrailingMinus(in.city->Dama_Kd).view());
  }
  t.floorCountWords = floorCountWords(floorCount);
  // Entry 0 of layers holds case 1.
  t.lines[kOutsideWall] = wallRoofLine(materialsText(in.layers[0]), in.VAL_K);
  t.lines[kInsideWall] = wallRoofLine(materialsText(in.layers[1]), in.VAL_D);
  t.lines[kOutsideRoof] = wallRoofLine(materialsText(in.layers[2]), in.Sakf_K);
  t.lines[kInsideRoof] = wallRoofLine(materialsText(in.layers[3]), in.Sakf_D);
  t.lines[kOutsideWindow] = windowDoorLine(in.W_K, in.Win_K);
  t.lines[kInsideWindow] = windowDoorLine(in.W_D, in.Win_D);
  t.lines[kOutsideDoor] = windowDoorLine(in.D_K, in.DOR_K);
  t.lines[kInsideDoor] = windowDoorLine(in.D_D, in.DOR_D);
  t.rotationLine = rotationLine(rotationDegrees);
  return t;
}

}  // namespace booklet
