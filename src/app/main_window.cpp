#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "app/main_menu.h"
#include "app/program.h"
#include "platform/sys/launcher.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "shell/pictures.h"
#include "store/data_module.h"
#include "store/index_rebuild.h"

namespace app {

TForm1::TForm1(Program& program) : program_(program) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("گرما"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(637, 644);
  setKeyPreview(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
  setPalette(p);
  placeAt(157, -1);

  MainMenu1 = buildMainMenu(this, program_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addStretch();
}

TForm1::~TForm1() = default;

QAction* TForm1::menuItem(const QString& name) const {
  for (QAction* action : MainMenu1->findChildren<QAction*>(name)) {
    // A sub-menu's own action carries its name as well; the command is the plain one.
    if (!action->menu()) return action;
  }
  const auto all = MainMenu1->findChildren<QAction*>(name);
  return all.isEmpty() ? nullptr : all.first();
}

void TForm1::FormShow() {
  if (program_.DM1) program_.DM1->Database1.open();
}

void TForm1::formClose() {
  // Nothing is saved at close.
  closed_ = true;
  if (program_.endProgram) program_.endProgram();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The window system's close (title bar, Alt+F4) may come while pages are open with
  // an edit under way: it asks, and only "بلي" closes (through closeMainWindow). The
  // program's own closes (menu, Escape, the confirmation) are not spontaneous.
  if (event->spontaneous() && !closed_ && askToLeave && !ui::programEnding()) {
    event->ignore();
    ui::guard(askToLeave, this);
    return;
  }
  ui::Form::closeEvent(event);
}

bool TForm1::formKeyDown(QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return false;
}

void TForm1::paintEvent(QPaintEvent* event) {
  ui::Form::paintEvent(event);
  // The picture fills the client area under the menu bar, drawn for its size
  // and the screen's pixel density.
  const QRect area(0, MainMenu1->height(), width(), height() - MainMenu1->height());
  if (area.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  if (picture_.deviceIndependentSize().toSize() != area.size() || picture_.devicePixelRatio() != ratio)
    picture_ = shell::drawMainPicture(area.size(), ratio);
  QPainter painter(this);
  painter.drawPixmap(area, picture_);
}

void TForm1::N7Click() { close(); }

void TForm1::Pompiran1Click() {
  // The pump-selection program lies in the folder "pumpiran" under the current
  // folder; whether it starts is its own business.
  try {
    sys::launchProgram(QDir::toNativeSeparators(QStringLiteral("pumpiran/pumpiran")), false, sys::ShowMode::Normal);
  } catch (const sys::LaunchError&) {
  }
}

void TForm1::N19Click() {
  showRebuildMessage_ = true;
  bazsazidade();
}

void TForm1::bazsazidade() {
  // The flag is cleared before the work: a rebuild that fails must not leave
  // it set for a later, silent rebuild to report as done.
  const bool show = showRebuildMessage_;
  showRebuildMessage_ = false;
  store::bazsazidade(*program_.DM1, program_.reportCursors);
  if (show) ui::dialogs().showMessage(QStringLiteral(".بازسازي داده ها انجام شد"), this);
}

int TForm1::ExecuteProgram(const QString& path, bool wait, int showMode, const QString& commandLine) {
  return sys::launchProgram(path, wait, static_cast<sys::ShowMode>(showMode), commandLine);
}

}  // namespace app
