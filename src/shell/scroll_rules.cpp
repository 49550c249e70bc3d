/*
 * Works out where a page goes for a scrolling key. scrollKey narrows a Qt key code to the six keys
 * handled here; helpScrollTarget then moves by a page's rule and its actual maximum, while
 * pictureScrollTarget works with fixed numbers. Nothing is stored between calls: the caller
 * supplies the position and applies the result, and nullopt means the page stays where it is.
 */
#include "shell/scroll_rules.h"

#include <Qt>
#include <algorithm>

namespace shell {

std::optional<ScrollKey> scrollKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      return ScrollKey::PageUp;
    case Qt::Key_PageDown:
      return ScrollKey::PageDown;
    case Qt::Key_End:
      return ScrollKey::End;
    case Qt::Key_Home:
      return ScrollKey::Home;
    case Qt::Key_Up:
      return ScrollKey::Up;
    case Qt::Key_Down:
      return ScrollKey::Down;
    default:
      return std::nullopt;
  }
}

std::optional<HelpScrollRule> helpScrollRule(int page) {
  switch (page) {
    case 0:
      return HelpScrollRule{100, 0, 195};
    case 1:
      return HelpScrollRule{300, 15, 425};
    case 11:
      return HelpScrollRule{300, 0, 588};
    default:
      return std::nullopt;
  }
}

std::optional<int> helpScrollTarget(const HelpScrollRule& rule, int maximum, ScrollKey key, int position) {
  // A position outside the range is pulled in first; the inner max keeps the upper bound from
  // falling below 0, since std::clamp needs ordered bounds.
  const int p = std::clamp(position, 0, std::max(maximum, 0));
  switch (key) {
    case ScrollKey::PageUp:
      return p >= rule.step ? p - rule.step : 0;
    case ScrollKey::PageDown:
      // On page 1 (step 300, snap 15, maximum 425) 110 goes to 410, but 111 would land 14 short of
      // the end and goes to 425.
      return p <= maximum - rule.step - rule.snap ? p + rule.step : maximum;
    case ScrollKey::End:
      return maximum;
    case ScrollKey::Home:
      return 0;
    case ScrollKey::Up:
      return p > 10 ? p - 10 : 0;
    case ScrollKey::Down:
      return std::min(p + 10, maximum);
  }
  return std::nullopt;
}

std::optional<int> pictureScrollTarget(ScrollKey key, int position) {
  const int last = kPictureScrollMaximum;
  switch (key) {
    case ScrollKey::PageUp:
      if (position < 2) return std::nullopt;
      return position <= 530 ? 1 : position - 530;
    case ScrollKey::PageDown:
      if (position >= last) return std::nullopt;
      // 686 + 530 is exactly 1216, so from 687 on a full step would pass the end.
      return position < 687 ? position + 530 : last;
    case ScrollKey::End:
      return last;
    case ScrollKey::Home:
      return 1;
    case ScrollKey::Up:
      return position <= 10 ? 1 : position - 10;
    case ScrollKey::Down:
      return position > 1205 ? last : position + 10;
  }
  return std::nullopt;
}

}  // namespace shell
