/*
 * Keeps a folder list and a drive box in step. Activated lines and chosen drives both go through
 * setDirectory, which checks the folder, stores it, refills the list and then signals. In the
 * other direction showDriveOf moves the box without opening anything, so the two do not chase each
 * other. A chosen drive has no effect until setDirList has linked a list.
 */
#include "shell/folder_picker.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace shell {

namespace {

// Holds a line's full path, since its visible text is indented and shortened to the folder's name.
constexpr int kFolderRole = Qt::UserRole + 1;

}  // namespace

// "C:/data/../x" cleans to "C:/x" and gives "C:/"; a path without a colon in second place gives
// "/".
QString driveOf(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
  if (clean.size() >= 2 && clean.at(1) == QLatin1Char(':')) return clean.left(2) + QLatin1Char('/');
  return QStringLiteral("/");
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("DirectoryListBox1"));
  // The path is copied out before the call, because fill() clears the list and so deletes this
  // item.
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { setDirectory(item->data(kFolderRole).toString()); });
}

bool FolderList::setDirectory(const QString& folder) {
  const QFileInfo info(QDir::fromNativeSeparators(folder));
  if (folder.isEmpty() || !info.isDir()) return false;
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  // Cleaning comes first so that two spellings of one folder compare equal. Reopening the current
  // folder succeeds without a refill or a signal.
  if (clean == directory_) return true;
  directory_ = clean;
  fill();
  // Emitted last, so a receiver already finds the new directory and lines.
  emit folderChanged(directory_);
  return true;
}

QString FolderList::folderAt(int row) const {
  const QListWidgetItem* line = item(row);
  return line ? line->data(kFolderRole).toString() : QString();
}

void FolderList::fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The path from the root down, each level indented a little more.
  QStringList levels;
  // "/a/b" yields "/", "/a" and "/a/b" at depths 0 to 2. Subfolders then get depth 3, six blanks,
  // and row 2 becomes current. The climb also stops where cdUp fails.
  for (QDir dir(directory_);;) {
    levels.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  int depth = 0;
  for (const QString& level : levels) {
    // A root has no file name, so its path is shown instead.
    const QString name = QDir(level).isRoot() ? level : QFileInfo(level).fileName();
    auto* line = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
    line->setData(kFolderRole, level);
    ++depth;
  }
  const QStringList subfolders =
      QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : subfolders) {
    auto* line = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + sub, this);
    line->setData(kFolderRole, QDir(directory_).filePath(sub));
  }
  setCurrentRow(levels.size() - 1);
}

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("DriveComboBox1"));
  for (const QFileInfo& drive : QDir::drives()) addItem(QDir::fromNativeSeparators(drive.absolutePath()));
  connect(this, &QComboBox::currentTextChanged, this, [this](const QString& drive) {
    if (!quiet_ && list_) list_->setDirectory(drive);
  });
}

void DriveComboBox::setDirList(FolderList* list) { list_ = list; }

void DriveComboBox::showDriveOf(const QString& folder) {
  const QString drive = driveOf(folder);
  // This match ignores case, so "c:/" finds "C:/".
  int index = findText(drive, Qt::MatchFixedString);
  if (index < 0) {
    addItem(drive);
    index = count() - 1;
  }
  // setCurrentIndex emits currentTextChanged at once; the flag keeps the handler from opening the
  // drive's root in place of the folder.
  quiet_ = true;
  setCurrentIndex(index);
  quiet_ = false;
}

}  // namespace shell
