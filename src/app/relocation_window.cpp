/*
 * Lays out the folder-picking dialog and carries out the move to the chosen folder. A change in
 * the folder list writes its path into Edit1, and Button1Click reads the path back from that box,
 * not from the list. An accepted folder is stored in the settings first, then given to the
 * connection, and only then are the dialog and the main window closed.
 */
#include "app/relocation_window.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/sys/files.h"
#include "platform/sys/settings.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "shell/folder_picker.h"
#include "store/data_module.h"

namespace app {

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
// below whatever the screen's resolution.
QFont screenFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("mitra"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

// `dm` and `settings` are kept by reference and must outlive the window, while `startFolder` is
// used only here. The controls are children of the window, which deletes them.
TModifyAliaz::TModifyAliaz(store::TDM1& dm, sys::Settings& settings, const QString& startFolder)
    : dm_(dm), settings_(settings) {
  setObjectName(QStringLiteral("ModifyAliaz"));
  setWindowTitle(QStringLiteral("       تغيير مسير پرونده هاي داده"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(251, 329);
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);

  Label1 = new QLabel(QStringLiteral(" مسير جديد را انتخاب كنيد"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(screenFont(16, true));
  // Absolute: in a right-to-left window a plain AlignRight means the left edge.
  Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  Label1->setGeometry(8, 6, 235, 26);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  Edit1->setLayoutDirection(Qt::LeftToRight);
  Edit1->setGeometry(8, 36, 235, 24);

  DriveComboBox1 = new shell::DriveComboBox(this);
  DriveComboBox1->setGeometry(8, 66, 235, 24);
  DriveComboBox1->setLayoutDirection(Qt::LeftToRight);

  DirectoryListBox1 = new shell::FolderList(this);
  DirectoryListBox1->setGeometry(8, 96, 235, 190);
  DirectoryListBox1->setLayoutDirection(Qt::LeftToRight);
  DriveComboBox1->setDirList(DirectoryListBox1);
  {
    // The list opens where the program lies, without counting as a choice.
    const QSignalBlocker quiet(DirectoryListBox1);
    DirectoryListBox1->setDirectory(startFolder);
  }
  // Set directly from the list, whose signals were blocked while it moved to the start folder.
  DriveComboBox1->showDriveOf(DirectoryListBox1->directory());

  Button1 = new QPushButton(QStringLiteral("ثبت مسير جديد"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(screenFont(14, true));
  Button1->setGeometry(131, 294, 112, 28);
  Button2 = new QPushButton(QStringLiteral("خروج"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setFont(screenFont(14, true));
  Button2->setGeometry(8, 294, 112, 28);
  // Push buttons in a QDialog are auto-default otherwise, and Enter pressed in the folder list
  // could then set off one of them.
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);

  // Connected after the start folder is set, so Edit1 stays empty until a folder is picked, and
  // Button1Click refuses an empty path.
  ui::connectGuarded(DirectoryListBox1, &shell::FolderList::folderChanged, this, [this] { DirectoryListBox1Change(); });
  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TModifyAliaz::DirectoryListBox1Change() {
  Edit1->setText(QDir::toNativeSeparators(DirectoryListBox1->directory()));
}

void TModifyAliaz::Button1Click() {
  store::TDM1& dm = dm_;
  // Closed before the check, so a refused folder leaves the connection closed too.
  dm.Database1.close();
  // Undoes the conversion made for display: on Windows C:\Data becomes C:/Data again, elsewhere
  // the path is unchanged.
  const QString chosen = QDir::fromNativeSeparators(Edit1->text());
  if (!sys::hasFile(chosen, QStringLiteral("Bank1.db"))) {
    ui::dialogs().showMessage(QStringLiteral("مسير معتبر نيست مجددا انتخاب كنيد"), this);
    return;
  }
  // The setting is written even when its key has gone missing since start-up:
  // the message below promises that the next start uses this folder.
  sys::Settings& settings = settings_;
  settings.setDataFolder(chosen);
  // Takes the path as the settings return it, so the connection and the next start work from the
  // same value.
  dm.setDataFolder(settings.dataFolder().toStdString());
  dm.Database1.open();
  ui::dialogs().showMessage(QStringLiteral("نرم افزار را مجددا اجرا كنيد"), this);
  // This modal window ends before the main window is closed. The callback is tested first because
  // calling an empty std::function throws.
  done(Accepted);
  if (closeMainWindow) closeMainWindow();
}

void TModifyAliaz::Button2Click() { close(); }

void TModifyAliaz::applyColors(const shell::ColorTheme& theme) {
  const QColor win = ui::colorFromStored(theme.at(shell::ThemeGroup::J, shell::ThemeRole::Win));
  const QColor box = ui::colorFromStored(theme.at(shell::ThemeGroup::J, shell::ThemeRole::Bktext));
  const QColor text = ui::colorFromStored(theme.at(shell::ThemeGroup::J, shell::ThemeRole::Text));
  ui::setBackground(this, win);
  ui::setBackground(DirectoryListBox1, win);
  ui::setBackground(DriveComboBox1, win);
  ui::setBackground(Edit1, box);
  // The list type is spelled out because the three pointers have different classes and no common
  // type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{DirectoryListBox1, DriveComboBox1, Edit1}) {
    ui::setTextColor(w, text);
  }
}

}  // namespace app
