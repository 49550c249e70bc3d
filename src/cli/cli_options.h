// Options the calculation subcommands share.
#pragma once

#include "cli/commands.h"

namespace cli {

// --rotation DEG (0, 45, ... 315; default 0) as a rotation step 0..7; throws on
// any other value (UsageError).
int rotationStepOf(const Parsed& args);

}  // namespace cli
