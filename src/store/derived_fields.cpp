#include "store/derived_fields.h"

#include <cmath>
#include <limits>

#include "common/number_words.h"
#include "common/rounding.h"
#include "rows/wall_codes.h"

namespace store {

std::string NameT(double tabage) { return common::floorName(tabage); }

namespace {

std::optional<std::int32_t> shownArea(double area) {
  double r = common::roundHalfEven(area);
  if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

}  // namespace

WallDisplay wallDisplay(const calc::WallRow& row) {
  WallDisplay d;
  const int kind = calc::wholeCode(row.Id_jedar);
  const int state = calc::wholeCode(row.Id_njedar);
  const int code = calc::wholeCode(row.Id_gjedar);

  d.Nnjedar = calc::stateName(kind, state);
  d.Mmasa = shownArea(row.Masa1);
  d.Z_z = row.Z_1;
  // The roof test is on the stored caption, not on the kind code: that is what the
  // grid has always keyed on, so a caption with a stray blank is shown as a wall.
  d.Ngjedar = calc::orientationName(row.Jedare, code);
  if (row.Jedare == calc::kKindCaptions[calc::kRoof] && code == 1) {
    d.Mmasa = shownArea(row.Masa2);
    d.Z_z = row.Z_2;
  }
  return d;
}

}  // namespace store
