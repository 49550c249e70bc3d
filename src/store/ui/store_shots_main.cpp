// garma_store_shots: pictures of the deletion window (level 5, every grid filled) and
// of the copy window in its three modes (copy with the copy panel open, backup,
// restore), over a fresh copy of the demo data folder, for looking at them by eye.
//
//   garma_store_shots OUT_DIR DATA_SOURCES_DIR
#include "platform/ui/screenshot.h"
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>

#include "platform/ui/application.h"
#include "shell/confirmation_window.h"
#include "store/data_module.h"
#include "store/scratch_data.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"

namespace {

using ui::saveScreenshot;

}  // namespace

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: garma_store_shots OUT_DIR DATA_SOURCES_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  store::ScratchData scratch(argv[2], /*demo=*/true, "shots");
  store::TDM1& DM1 = scratch.DM1();
  shell::TForm3 Form3(store::exitCursors(DM1));
  {
    store::TForm16 Form16(DM1, Form3);
    Form16.setDeleteLevel(5);
    Form16.runOpenHooks();
    Form16.GridCellClick(4);
    saveScreenshot(Form16, out + QStringLiteral("/deletion.png"));
    Form16.hide();
  }
  DM1.Database1.close();
  store::TForm17 Form17(DM1, Form3);
  Form17.setMode(store::TForm17::Mode::Copy);
  Form17.runOpenHooks();
  saveScreenshot(Form17, out + QStringLiteral("/copy_list.png"));
  DM1.Query1.locate("Tabage", {1.0});
  Form17.Label1Click();
  Form17.Edit2->setText(QStringLiteral("3-9"));
  saveScreenshot(Form17, out + QStringLiteral("/copy_panel.png"));
  Form17.Label20Click();
  Form17.setMode(store::TForm17::Mode::Backup);
  Form17.Edit3->setText(QString::fromStdString(scratch.root().string()));
  saveScreenshot(Form17, out + QStringLiteral("/backup.png"));
  Form17.setMode(store::TForm17::Mode::Restore);
  saveScreenshot(Form17, out + QStringLiteral("/restore.png"));
  return 0;
}
