// The colour theme window (TFormColor, 444 x 366): five radio buttons choose a theme
// group; five swatches show the group's live colours by role; a preview is painted as a
// themed window of the group would be. Clicking a swatch picks a colour for that role of
// the group at once (the working windows are not repainted yet). "ثبت" writes the live
// colours to BankColors.DB; "اعمال تغييرات" reloads the stored colours (discarding picks
// not saved) and applies them to every themed window; "خروج" and Escape close.
//
// DefaultColors is the menu's "انتخاب رنگ پيش فرض": every group back to the default
// colours, applied at once, then stored.
//
// A table that cannot be read or written gives a Persian message; the live colours and
// the windows keep what they show.
//
// Who: user-interface thread only. Created once at start; lives for the run.
#pragma once

#include <array>

#include "platform/ui/form.h"
#include "tools/ui/theme_links.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tools {

class TFormColor : public ui::Form {
  Q_OBJECT

 public:
  explicit TFormColor(ThemeLinks links, QWidget* parent = nullptr);

  void RadioClick(int group);  // one of the five group radio buttons
  void SwatchClick(int role);  // a swatch's frame or inner patch
  void Button1Click();         // "ثبت"
  void Button2Click();         // "اعمال تغييرات"
  void Button3Click();         // "خروج"
  void DefaultColors();        // "انتخاب رنگ پيش فرض"

  int group() const { return group_; }
  QColor swatchColor(int role) const;

  std::array<QRadioButton*, 5> radios{};
  std::array<QFrame*, 5> swatches{};
  QLabel* previewHeader;
  QWidget* previewBody;
  QWidget* previewFooter;
  std::array<QLabel*, 4> previewOptions{};
  std::array<QLineEdit*, 4> previewBoxes{};
  std::array<QLabel*, 4> previewLabels{};
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

  static const char* groupCaption(int group);

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void repaint();
  QColor live(ThemeRole role) const;

  ThemeLinks links_;
  int group_ = 0;
};

}  // namespace tools
