/*
 * Turns the --rotation text of a parsed command line into a rotation step, 0 when the text is
 * empty.
 */
#include "cli/cli_options.h"

#include <optional>
#include <stdexcept>

#include "common/number_parse.h"
#include "common/persian_text.h"
#include "rows/wall_codes.h"

namespace cli {

int rotationStepOf(const Parsed& args) {
  const std::string text = option(args, "--rotation");
  if (text.empty()) return 0;
  std::optional<int> step;
  // A ConversionError leaves step empty, so text that is no integer ends in the same UsageError as
  // an angle without a step.
  try {
    step = calc::rotationStep(common::toInteger(common::persian::asciiDigits(text)));
  } catch (const common::ConversionError&) {
  }
  if (!step) throw UsageError("--rotation: '" + text + "' is not one of 0, 45, 90, 135, 180, 225, 270, 315");
  return *step;
}

}  // namespace cli
