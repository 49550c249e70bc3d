// The live colour and font themes: the values every themed window reads, held in
// memory for the whole run and filled from the data folder's theme tables at the first
// valid start. Their form and defaults are plain values below the shell
// (rows/theme_values.h), their tables belong to the theme tools (tools/themes.h); the
// shell and the windows name them from here.
#pragma once

#include "rows/theme_values.h"

namespace shell {

using tools::ColorTheme;
using tools::FontTheme;
using tools::ThemeGroup;
using tools::ThemeRole;

}  // namespace shell
