// garma_shell_shots: pictures of the shell windows that the menu does not
// reach by itself (the confirmation window in both modes, pages of the help
// window, the relocation window), drawn offscreen into PNG files, for looking
// at them by eye.
//
//   garma_shell_shots OUT_DIR
#include <QLabel>
#include <QTemporaryDir>

#include "app/program.h"
#include "app/relocation_window.h"
#include "platform/sys/settings_store.h"
#include "platform/ui/screenshot.h"
#include "shell/confirmation_window.h"
#include "shell/folder_picker.h"
#include "shell/help_window.h"
#include "store/data_module.h"

int main(int argc, char** argv) {
  ui::ScreenshotProgram shots(argc, argv, 1, "usage: garma_shell_shots OUT_DIR\n");
  if (!shots.ok()) return 2;
  // Each window is hidden again after its picture, so the next one is shown alone.
  auto save = [&shots](QWidget& window, const QString& name) {
    shots.save(window, name);
    window.hide();
  };
  QTemporaryDir scratch;
  auto settings = std::make_unique<sys::Settings>(
      sys::SettingsStore::iniFile(scratch.filePath(QStringLiteral("user.ini"))), nullptr);
  app::Program program(sys::ProgramFolders::ofRunningProgram(), std::move(settings));

  shell::TForm3 form3(store::exitCursors(*program.DM1));
  form3.Mode = QString();
  form3.FormActivate();
  save(form3, QStringLiteral("confirm-exit.png"));
  form3.Mode = QStringLiteral("Delete");
  form3.Label2->setText(shell::TForm3::kDeleteQuestion);
  form3.FormActivate();
  save(form3, QStringLiteral("confirm-delete.png"));

  shell::TFormHelp help;
  help.setWindowTitle(shell::TFormHelp::kEntryCaption);
  for (int page : {0, 1, 2, 11, 16}) {
    help.setActivePage(page);
    help.setScrollPosition(page, 0);
    save(help, QStringLiteral("help-page-%1.png").arg(page));
  }
  help.setActivePage(1);
  help.setScrollPosition(1, help.scrollMaximum(1));
  save(help, QStringLiteral("help-page-1-end.png"));

  app::TModifyAliaz relocation(*program.DM1, program.settings(), program.folders.executableFolder);
  relocation.DirectoryListBox1->setDirectory(program.folders.executableFolder);
  save(relocation, QStringLiteral("relocation.png"));
  return 0;
}
