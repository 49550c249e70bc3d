// What the colour and font windows reach outside themselves: the program's live themes,
// the operations that push them into the working windows (EamalColor, EamalFont), the
// data module and the session password. The program's start fills it in.
#pragma once

#include <functional>
#include <string>

#include "tools/themes.h"

namespace store {
class TDM1;
}

namespace tools {

struct ThemeLinks {
  ColorTheme* colors = nullptr;           // the live colour theme
  FontTheme* fonts = nullptr;             // the live font theme
  std::function<void()> EamalColor;       // applies *colors to every themed window
  std::function<void()> EamalFont;        // applies *fonts
  store::TDM1* dm = nullptr;              // the data module
  std::function<std::string()> password;  // the session password setting
};

}  // namespace tools
