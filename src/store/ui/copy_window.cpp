/*
 * Runs one window that does three jobs by mode: copying a floor of a project to other floors,
 * backing up the data folder and restoring it. setMode shows the controls of the mode and opens
 * Query1 for copying or closes it for the other two. In Copy mode Label1Click fixes the source row
 * and Label19Click reads the target floors and calls copyFloor. In the other modes the folder list
 * fills Edit3, whose text Label10Click and Label14Click take as the folder once Database1 is
 * closed. Copy attempts set copyDone, which FormClose turns into a call of rebuildIndexes.
 */
#include "store/ui/copy_window.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/persian_text.h"
#include "platform/db/values.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "shell/confirmation_window.h"
#include "shell/folder_picker.h"
#include "store/data_module.h"
#include "store/floor_copy.h"
#include "store/folder_backup.h"
#include "store/folder_files.h"
#include "store/table_sources.h"

namespace store {

namespace {

// Sized in pixels because the controls are placed in fixed pixels; a size in points would change
// with the screen's resolution and might no longer fit.
QFont screenFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("mitra"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QLabel* caption(QWidget* parent, const QString& text, QRect where) {
  auto* l = new QLabel(text, parent);
  l->setFont(screenFont(15, true));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setGeometry(where);
  return l;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The handlers go on using DM and CONFIRMATION, and the grid is given the address of a member of
// DM, so both have to outlive the window.
TForm17::TForm17(TDM1& dm, shell::TForm3& confirmation) : dm_(dm), confirmation_(confirmation) {
  setObjectName(QStringLiteral("Form17"));
  setBorder(Border::None);
  setFixedClientSize(560, 470);
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  setKeyPreview(true);

  Label13 = new QLabel(this);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label13->setFont(screenFont(20, true));
  Label13->setAlignment(Qt::AlignCenter);
  Label13->setGeometry(8, 6, 544, 34);

  DBGrid2 = new ui::DBGrid(this);
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  DBGrid2->setDataSource(&dm.DataSource6);
  DBGrid2->setColumns({{"Shproje", QStringLiteral(" پروژه"), 60},
                       {"Tabage", QStringLiteral("طبقه"), 60},
                       {"Shvahed", QStringLiteral("واحد"), 60},
                       {"Name Projec", QStringLiteral("نام پروژه"), 180},
                       {"Shahr", QStringLiteral("شهر"), 140}});
  DBGrid2->setGeometry(8, 46, 544, 300);
  // A double click on a row does the same as the Label1 button.
  ui::connectGuarded(DBGrid2, &ui::DBGrid::rowDoubleClicked, this, [this] { Label1Click(); });

  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setGeometry(8, 352, 544, 56);
  caption(Panel3, QStringLiteral(":شماره پروژه"), QRect(444, 14, 96, 28));
  DBEdit2 = new QLineEdit(Panel3);
  DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
  // Shows the project picked by Label1Click; the copy itself uses project_, not this text.
  DBEdit2->setReadOnly(true);
  DBEdit2->setGeometry(360, 14, 80, 28);
  caption(Panel3, QStringLiteral(":شماره طبقه"), QRect(250, 14, 100, 28));
  Edit2 = new QLineEdit(Panel3);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setLayoutDirection(Qt::LeftToRight);
  Edit2->setPlaceholderText(QStringLiteral("2-9  2,4,7"));
  Edit2->setGeometry(100, 14, 146, 28);
  Panel3->hide();

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  // Covers the same area as the grid and Panel3 together: 46 + 362 and 352 + 56 both end at 408.
  // showModeControls therefore shows either this panel or the grid.
  Panel2->setGeometry(8, 46, 544, 362);
  caption(Panel2, QStringLiteral(":انتخاب مسير"), QRect(300, 4, 240, 26));
  DriveComboBox1 = new shell::DriveComboBox(Panel2);
  DriveComboBox1->setLayoutDirection(Qt::LeftToRight);
  DriveComboBox1->setGeometry(4, 34, 536, 26);
  DirectoryListBox1 = new shell::FolderList(Panel2);
  DirectoryListBox1->setLayoutDirection(Qt::LeftToRight);
  DirectoryListBox1->setGeometry(4, 64, 536, 226);
  DriveComboBox1->setDirList(DirectoryListBox1);
  caption(Panel2, QStringLiteral("مسير انتخاب شده"), QRect(300, 294, 240, 26));
  Edit3 = new QLineEdit(Panel2);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setLayoutDirection(Qt::LeftToRight);
  Edit3->setGeometry(4, 324, 536, 28);
  ui::connectGuarded(DirectoryListBox1, &shell::FolderList::folderChanged, this, [this] { DirectoryListBox1Change(); });
  Panel2->hide();

  Panel6 = new QLabel(QStringLiteral("... در حال كپي پرونده‌ها"), this);
  Panel6->setObjectName(QStringLiteral("Panel6"));
  Panel6->setFont(screenFont(18, true));
  // Panel6 is declared with a more general type than QLabel, so the label's own setter needs the
  // cast.
  static_cast<QLabel*>(Panel6)->setAlignment(Qt::AlignCenter);
  Panel6->setAutoFillBackground(true);
  Panel6->setGeometry(130, 180, 300, 60);
  Panel6->hide();

  // The bar gets the colour through a function, so applyColors can change buttonColor_ later
  // without making the bar again.
  bar_ = new ui::LabelButtonBar(
      424, [this] { return buttonColor_; }, this);
  auto button = [this](const char* name, const QString& caption, int left, void (TForm17::*handler)()) {
    auto* b = new ui::LabelButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(screenFont(18, true));
    b->setAlignment(Qt::AlignCenter);
    b->setGeometry(left, 424, 76, 30);
    bar_->add(b);
    ui::connectGuarded(b, &ui::LabelButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  // Label1, Label10 and Label14 share the place at 470; showModeControls shows just the one that
  // belongs to the mode.
  Label1 = button("Label1", QStringLiteral("انتخاب"), 470, &TForm17::Label1Click);
  Label10 = button("Label10", QStringLiteral("تهيه"), 470, &TForm17::Label10Click);
  Label14 = button("Label14", QStringLiteral("بازيابي"), 470, &TForm17::Label14Click);
  Label19 = button("Label19", QStringLiteral("كپي"), 390, &TForm17::Label19Click);
  Label20 = button("Label20", QStringLiteral("انصراف"), 310, &TForm17::Label20Click);
  Label18 = button("Label18", QStringLiteral("بازگشت"), 94, &TForm17::Label18Click);
  Label22 = button("Label22", QStringLiteral("خروج"), 14, &TForm17::Label22Click);
  showModeControls(Mode::Copy);  // no table is touched while the window is made
}

void TForm17::setMode(Mode mode) {
  showModeControls(mode);
  if (mode == Mode::Copy) {
    dm_.Query1.open();
  } else {
    dm_.Query1.close();
    // The home folder is set only while the list has no folder yet, so a folder chosen earlier is
    // kept when the window is shown again.
    if (DirectoryListBox1->directory().isEmpty()) {
      // Holds back folderChanged, so DirectoryListBox1Change does not write the home folder into
      // Edit3. An empty Edit3 is how Label10Click and Label14Click know that no folder has been
      // chosen.
      const QSignalBlocker quiet(DirectoryListBox1);
      DirectoryListBox1->setDirectory(QDir::homePath());
      DriveComboBox1->showDriveOf(DirectoryListBox1->directory());
    }
  }
}

// Touches controls only, no query, which lets the constructor call it. It also drops a half-made
// choice: Panel3 is hidden, and Label19 and Label20 stay disabled until Label1Click enables them.
void TForm17::showModeControls(Mode mode) {
  mode_ = mode;
  const bool copy = mode == Mode::Copy;
  Label13->setText(copy                   ? QStringLiteral("كپي طبقات")
                   : mode == Mode::Backup ? QStringLiteral("تهيه پشتيبان از داده ها")
                                          : QStringLiteral("بازيابي داده ها"));
  Panel2->setVisible(!copy);
  if (!copy) Panel2->raise();
  Panel3->hide();
  DBGrid2->setVisible(copy);
  DBGrid2->setEnabled(copy);
  Label1->setVisible(copy);
  Label19->setVisible(copy);
  Label20->setVisible(copy);
  Label19->setEnabled(false);
  Label20->setEnabled(false);
  Label10->setVisible(mode == Mode::Backup);
  Label14->setVisible(mode == Mode::Restore);
}

void TForm17::showMode(Mode mode) {
  // Set before the window opens, so that it appears with the right controls and, for copying, with
  // its query open.
  setMode(mode);
  showModal();
}

void TForm17::FormActivate() { copyDone = false; }

void TForm17::FormClose() {
  if (copyDone && rebuildIndexes) {
    // Cleared before the call, so a rebuild that throws or closes the window again does not start
    // a second one. Without a rebuildIndexes function nothing runs.
    copyDone = false;
    rebuildIndexes();
  }
}

void TForm17::Label1Click() {
  // Enter and a double click in the grid lead here as well as the button, so the mode and an empty
  // or closed query are checked here and not left to the button's state.
  if (mode_ != Mode::Copy || !dm_.Query1.active() || dm_.Query1.isEmpty()) return;
  // Label19Click copies from these two members. The grid is disabled below, so the row marked on
  // screen stays the one they were taken from.
  project_ = dm_.Query1.fieldByName("Shproje").asFloat();
  floor_ = dm_.Query1.fieldByName("Tabage").asFloat();
  DBEdit2->setText(text(db::numberText(project_)));
  DBGrid2->setEnabled(false);
  Panel3->show();
  Panel2->hide();
  Edit2->setFocus();
  Label19->setEnabled(true);
  Label20->setEnabled(true);
}

// Takes back what Label1Click did. project_ and floor_ keep their values, which does no harm to
// the copy step, as Label19 is disabled until a new choice sets them.
void TForm17::Label20Click() {
  Panel3->hide();
  // Enabled before setFocus, because Qt gives no focus to a disabled widget.
  DBGrid2->setEnabled(true);
  DBGrid2->setFocus();
  Label19->setEnabled(false);
  Label20->setEnabled(false);
}

void TForm17::Label19Click() {
  std::vector<double> floors;
  try {
    // Digits of a Persian or Arabic keyboard are the floors' digits too, as in every box.
    floors = parseFloorList(common::persian::asciiDigits(Edit2->text().toStdString()));
  } catch (const FloorListError& e) {
    QString message = QStringLiteral("شماره طبقه را درست وارد كنيد، مانند 3 يا 2-9 يا 2,4,7");
    // A floor outside the allowed ones is named, with the range (a minus written after
    // the number, as the program shows floors below the ground).
    if (const std::optional<int> outside = e.outsideFloor()) {
      // Floor -2 is shown as "2-" and floor 3 as "3".
      const auto floorText = [](int f) { return f < 0 ? QString::number(-f) + QLatin1Char('-') : QString::number(f); };
      message +=
          QStringLiteral("\n") + QStringLiteral("طبقه %1 بيرون از طبقه‌هاي %2 تا %3 است")
                                     .arg(floorText(*outside), floorText(kLowestFloor), floorText(kHighestFloor));
    }
    ui::dialogs().showMessage(message, this);
    return;
  }
  // Set before the attempt and not after its success, so a copy that is refused or throws also
  // leads to the index rebuild when the window closes.
  copyDone = true;
  FloorCopyResult r;
  try {
    r = copyFloor(dm_, project_, floor_, floors);
  } catch (const std::exception& e) {
    refuse(QStringLiteral("كپي انجام نشد و هيچ طبقه‌اي نوشته نشد"), e.what());
    return;
  }
  using Outcome = FloorCopyResult::Outcome;
  // Each outcome but Copied shows its own message and returns, which leaves Panel3 open for
  // another list of floors. TargetExists also names the floor that is already there.
  switch (r.outcome) {
    case Outcome::TargetExists:
      ui::dialogs().showMessage(QStringLiteral("طبقه موجود است") + QStringLiteral(": ") + text(db::numberText(r.floor)),
                                this);
      return;
    case Outcome::SourceMissing:
      ui::dialogs().showMessage(QStringLiteral("اطلاعات اشتباه است"), this);
      return;
    case Outcome::NothingCopied:
      ui::dialogs().showMessage(QStringLiteral("طبقه مورد نظر كپي نشد داده ها را تصحيح كنيد"), this);
      return;
    case Outcome::Copied:
      break;
  }
  ui::dialogs().showMessage(QStringLiteral("عمليات كپي با موفقيت انجام شد"), this);
  // The source choice stays as it is, so more floors can be copied from the same row without
  // choosing it again.
  DBGrid2->viewport()->update();
}

void TForm17::busy(bool on) {
  Panel6->setVisible(on);
  if (on) {
    Panel6->raise();
    // repaint() draws at once. The copying that follows holds up the event loop, so a paint queued
    // by update() would come only when the work is over.
    Panel6->repaint();
  }
}

void TForm17::Label10Click() {
  // Edit3 shows the system's own separators, as DirectoryListBox1Change writes them; the copying
  // gets forward slashes.
  const std::string chosen = QDir::fromNativeSeparators(Edit3->text()).toStdString();
  if (chosen.empty()) {
    ui::dialogs().showMessage(QStringLiteral(".مسير جديد براي پشتيبان مشخص نشده است دوباره سعي كنيد"), this);
    return;
  }
  dm_.Database1.close();  // every table file free and complete
  busy(true);
  BackupResult result;
  try {
    result = backupDataFolder(dm_.Database1.directory(), chosen);
  } catch (const FolderCopyError& e) {
    // The waiting panel goes before the message box opens, or it would still announce a running
    // copy behind it.
    busy(false);
    QString message = QStringLiteral("تهيه پشتيبان موفقيت آميز نبود - مسير را بررسي كنيد");
    // Two kinds of failure have a message of their own; the others keep the general one, which
    // asks the user to look at the path.
    if (e.kind() == FolderCopyError::Kind::InsideDataFolder)
      message = QStringLiteral(
          "پوشه پشتيبان نمي‌تواند خود پوشه داده‌ها يا درون آن باشد؛ پوشه ديگري انتخاب كنيد");
    else if (e.kind() == FolderCopyError::Kind::TooLarge)
      message = QStringLiteral(
          "در پوشه داده‌ها پرونده‌اي بزرگ‌تر از هر جدول اين برنامه هست؛ پشتيبان تهيه نشد");
    refuse(message, e.what());
    return;
  }
  busy(false);
  DirectoryListBox1->setDirectory(DirectoryListBox1->directory());
  QString message = QStringLiteral(".ايجاد پشتيبان غير فشرده با موفقيت انجام شد");
  // What was left out is said, so nobody counts on a backup holding it.
  std::vector<std::string> leftOut = result.links;
  leftOut.insert(leftOut.end(), result.others.begin(), result.others.end());
  if (!leftOut.empty()) {
    QString names;
    // The separator is put before each name but the first, so two names a and b read "a، b".
    for (const std::string& n : leftOut) names += (names.isEmpty() ? QString() : QStringLiteral("، ")) + text(n);
    message +=
        QStringLiteral("\n") +
        QStringLiteral(
            "اين پرونده‌ها از جدول‌هاي برنامه نيستند و در پشتيبان نيامدند: ") +
        names;
  }
  ui::dialogs().showMessage(message, this);
}

void TForm17::Label14Click() {
  const std::string chosen = QDir::fromNativeSeparators(Edit3->text()).toStdString();
  // Unlike the backup, an empty path ends this without a message.
  if (chosen.empty()) return;
  dm_.Database1.close();  // no table of the folder held by this program
  busy(true);
  try {
    // The session's passwords go along with both folders. The call either returns a result or
    // throws; a RestoreRefused is explained to the user in the catch below.
    const RestoreResult r = restoreDataFolder(dm_.Database1.directory(), chosen, dm_.Session.passwords());
    busy(false);
    QString message = QStringLiteral("بازيابي داده ها با موفقيت انجام شد") + QStringLiteral("\n") +
                      QStringLiteral("داده‌هاي پيشين در اين پوشه نگه داشته شد:") +
                      QStringLiteral("\n") + text(r.safetyFolder);
    // The restore counts as done even when some indexes could not be built: the text is added to
    // the success message and points the user to the rebuild in the menu.
    if (!r.rebuildFailed.empty())
      message +=
          QStringLiteral("\n") +
          QStringLiteral(
              "برخي شاخص‌ها ساخته نشد؛ از منو بازسازي داده‌ها را اجرا كنيد") +
          QStringLiteral("\n") + text(r.rebuildFailed);
    ui::dialogs().showMessage(message, this);
  } catch (const RestoreRefused& e) {
    busy(false);
    using Reason = RestoreRefused::Reason;
    QString message;
    // Picks the text for the user by reason; the exception's own text goes to refuse together with
    // it.
    switch (e.reason()) {
      case Reason::NotDataFolder:
        // Some of the program's tables but not all: another program's folder or an
        // incomplete copy, refused by name rather than laid over the current tables.
        if (!e.missing().empty() && e.missing().size() < requiredDataFolderTables()) {
          QString missing;
          for (const std::string& m : e.missing())
            missing += (missing.isEmpty() ? QString() : QStringLiteral("، ")) + text(m);
          message =
              QStringLiteral(
                  "اين پوشه همه جدول‌هاي برنامه را ندارد و بازيابي نشد؛ داده‌هاي فعلي دست‌نخورده است.") +
              QStringLiteral("\n") + QStringLiteral("نيست: ") + missing;
        } else {
          // Used when the list of missing tables is empty or as long as the number of required
          // ones, so naming them would tell the user nothing about a wrong copy.
          message = QStringLiteral(".مسير جديد براي بازيابي داده ها مشخص نشده است دوباره سعي كنيد");
        }
        break;
      case Reason::SameFolder:
        message = QStringLiteral(
            "اين پوشه خود پوشه داده‌هاي برنامه است و بازيابي نشد؛ پوشه پشتيبان را انتخاب كنيد");
        break;
      case Reason::FolderBusy:
        message = QStringLiteral(
            "برنامه ديگري با اين داده‌ها كار مي‌كند؛ آن را ببنديد و دوباره سعي كنيد");
        break;
      // Failing at the safety copy and failing at the copy itself get the same message, which
      // tells the user that the current data is unchanged.
      case Reason::SafetyCopy:
      case Reason::Copy:
        message = QStringLiteral("بازيابي انجام نشد -مسير داده ها را تصحيح كنيد") + QStringLiteral("\n") +
                  QStringLiteral("داده‌هاي فعلي دست‌نخورده است");
        break;
    }
    refuse(message, e.what());
  }
}

void TForm17::refuse(const QString& message, const char* engine) {
  // The engine's English stays behind the box's details and in the log.
  qWarning().noquote() << "error:" << message << "|" << text(engine);
  ui::dialogs().showError(message, text(engine), this);
}

void TForm17::Label18Click() {
  // Hides the controls of whatever mode was on. They come back through showModeControls, so the
  // window has to be given its mode again before the next showing.
  for (ui::LabelButton* b : {Label1, Label19, Label20, Label10, Label14}) b->hide();
  Panel2->hide();
  DBGrid2->setEnabled(false);
  dm_.Query1.close();
  close();
}

void TForm17::Label22Click() { confirmation_.showModal(); }

void TForm17::DirectoryListBox1Change() { Edit3->setText(QDir::toNativeSeparators(DirectoryListBox1->directory())); }

// Returns true for the keys it has handled: Enter in the grid, and Escape anywhere in the window.
bool TForm17::formKeyDown(QKeyEvent& event) {
  QWidget* focus = QApplication::focusWidget();
  // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  if (focus == DBGrid2 && enter) {
    Label1Click();
    return true;
  }
  if (event.key() != Qt::Key_Escape) return false;
  // Escape in a text box goes one step back to the grid; elsewhere it asks for confirmation, as
  // the Label22 button does.
  if (focus == Edit2 || focus == DBEdit2 || focus == Edit3) {
    Label20Click();
  } else {
    Label22Click();
  }
  return true;
}

void TForm17::applyColors(const shell::ColorTheme& theme) {
  using shell::ThemeGroup;
  using shell::ThemeRole;
  auto color = [&theme](ThemeRole r) { return ui::colorFromStored(theme.at(ThemeGroup::J, r)); };
  // The list's type is written out because the pointers are of different classes, from which the
  // compiler could not deduce one element type.
  for (QWidget* w :
       std::initializer_list<QWidget*>{this, Panel2, Panel3, Panel6, DBGrid2, DirectoryListBox1, DriveComboBox1})
    ui::setBackground(w, color(ThemeRole::Win));
  for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, Edit2, Edit3})
    ui::setBackground(w, color(ThemeRole::Bktext));
  for (QWidget* w : std::initializer_list<QWidget*>{Label13, DBGrid2, Edit2, Edit3, DBEdit2})
    ui::setTextColor(w, color(ThemeRole::Text));
  // Has to be set before restAll, since the bar reads the colour from this member through the
  // function it got in the constructor.
  buttonColor_ = color(ThemeRole::Text);
  bar_->restAll();
}

}  // namespace store
