// The drive picker and the folder list of the relocation window, linked the
// way the designed controls were: the folder list shows the current folder's
// path from its drive's root down (one line per level) and then its
// subfolders; activating a line (double click, Enter) opens that folder;
// choosing a drive opens its root. Every change of the current folder is
// reported with folderChanged (the window writes it into its path box).
//
// Drives are the file system's roots ("C:/", "D:/" on Windows; "/" elsewhere).
#pragma once

#include <QComboBox>
#include <QListWidget>

namespace shell {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr);

  // The current folder ('/' separators).
  QString directory() const { return directory_; }
  // Opens `folder` (made absolute and clean); reports folderChanged when it
  // differs from the current one. A folder that does not exist is refused
  // (false, nothing changes).
  bool setDirectory(const QString& folder);

  // The folder a line stands for.
  QString folderAt(int row) const;

 signals:
  void folderChanged(const QString& folder);

 private:
  void fill();
  QString directory_;
};

class DriveComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveComboBox(QWidget* parent = nullptr);

  // The list that follows the chosen drive.
  void setDirList(FolderList* list);
  // The drive (root) of `folder`, chosen without opening its root.
  void showDriveOf(const QString& folder);

 private:
  FolderList* list_ = nullptr;
  bool quiet_ = false;
};

// The root of `folder`'s drive ("C:/", "/").
QString driveOf(const QString& folder);

}  // namespace shell
