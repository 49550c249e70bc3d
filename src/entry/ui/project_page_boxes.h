// Which of page 1's U-value boxes call which aid: the calculator (with its case and
// title) or a type chooser (with its case). Shared by the page's source files.
#pragma once

#include <QString>
#include <utility>

#include "common/number_text.h"
#include "entry/project_save.h"

namespace entry::page1 {

struct CalculatorBox {
  int uValueIndex;
  int calculatorCase;
  const char* title;
};
inline constexpr CalculatorBox kCalculatorBoxes[] = {
    {VAL_K, 1, "ديوار خارجي"},
    {VAL_D, 2, "ديوار داخلي"},
    {Sakf_K, 3, "سقف خارجي"},
    {Sakf_D, 4, "سقف داخلي"},
};

// The chooser case of each window and door U-value box.
inline constexpr std::pair<int, int> kChooserBoxes[] = {{Win_K, 1}, {Win_D, 2}, {DOR_K, 3}, {DOR_D, 4}};

// A number as the boxes show it (shortest text, up to 15 significant digits).
inline QString numberShown(double value) { return QString::fromStdString(common::generalText(value).str()); }

}  // namespace entry::page1
