// The keyboard scrolling of the help window's long pages and of the two
// picture windows: given a key and the current scroll position, where the
// page goes. Pure functions, no Qt widgets.
//
// Help pages (key pressed; positions 0 to the page's maximum M):
//   Page Up    back by the page's step, or to 0 when less than a step is left
//   Page Down  on by the step, or to M when that would come within `snap` of M
//   End / Home M / 0
//   Up / Down  10 back / on, not past 0 or M
// With M the designed maximum (page 0: 195, page 1: 425, page 11: 588) these
// are exactly the designed moves; a page whose text is longer keeps the steps
// and reaches its own end.
//
// Picture windows (key released; positions 1 to 1216):
//   Page Up    nothing below 2; else to 1 when at 530 or less, else 530 back
//   Page Down  nothing at 1216 or more; else 530 on when below 687, else 1216
//   End / Home 1216 / 1
//   Up         to 1 when at 10 or less, else 10 back
//   Down       to 1216 when above 1205, else 10 on
#pragma once

#include <optional>

namespace shell {

enum class ScrollKey { PageUp, PageDown, End, Home, Up, Down };

// The scrolling key of a Qt key code; nothing for any other key.
std::optional<ScrollKey> scrollKey(int qtKey);

struct HelpScrollRule {
  int step = 0;           // Page Up / Page Down distance
  int snap = 0;           // Page Down goes to the end when within step + snap of it
  int designMaximum = 0;  // the page's designed scroll range
};

// The help pages that scroll by keyboard: 0, 1 and 11; nothing for the others.
std::optional<HelpScrollRule> helpScrollRule(int page);

// The new position on a help page with maximum `maximum`; nothing when the
// key does not move it.
std::optional<int> helpScrollTarget(const HelpScrollRule& rule, int maximum, ScrollKey key, int position);

inline constexpr int kPictureScrollMaximum = 1216;

// The new position in a picture window; nothing when the key does nothing.
std::optional<int> pictureScrollTarget(ScrollKey key, int position);

}  // namespace shell
