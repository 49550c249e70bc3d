// TModifyAliaz: moving the program to another data folder.
//
// The engineer picks a folder with the drive picker and the folder list; its
// path goes into the read-only box Edit1. "ثبت مسير جديد" (Button1Click)
// accepts the folder only when it holds Bank1.db: the data folder setting
// becomes that path, the connection is pointed at it, the message
// "نرم افزار را مجددا اجرا كنيد" is shown and the main window is closed, which
// ends the program (the next start uses the new folder). Otherwise the message
// "مسير معتبر نيست مجددا انتخاب كنيد" is shown and the window stays; the
// connection stays closed until the main window is active again. "خروج"
// (Button2Click) closes the window.
//
// Start-up shows this window by itself while the data folder is not valid.
// Colours: the theme's group J (applyColors).
#pragma once

#include <functional>

#include "platform/ui/form.h"
#include "shell/live_theme.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class DriveComboBox;
class FolderList;
}  // namespace shell

namespace store {
class TDM1;
}
namespace sys {
class Settings;
}

namespace app {

class TModifyAliaz : public ui::Form {
  Q_OBJECT

 public:
  // DM: the data module whose connection moves; SETTINGS: where the data folder is
  // kept; START_FOLDER: where the folder list opens (the program's folder).
  TModifyAliaz(store::TDM1& dm, sys::Settings& settings, const QString& startFolder);

  // Closes the main window, which ends the program (wired at start).
  std::function<void()> closeMainWindow;

  QLabel* Label1;    // the heading
  QLineEdit* Edit1;  // the chosen path
  shell::DriveComboBox* DriveComboBox1;
  shell::FolderList* DirectoryListBox1;
  QPushButton* Button1;  // "ثبت مسير جديد"
  QPushButton* Button2;  // "خروج"

  void DirectoryListBox1Change();
  void Button1Click();
  void Button2Click();

  // Window, folder list and drive list take Win; the path box Bktext; the
  // lists and the box Text, all of group J.
  void applyColors(const shell::ColorTheme& theme);

 private:
  store::TDM1& dm_;
  sys::Settings& settings_;
};

}  // namespace app
