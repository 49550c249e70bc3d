// garma: the program. Creates every window, shows the main window and runs the
// event loop until the main window closes.
#include <iostream>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program_icon.h"
#include "app/program_start.h"
#include "platform/sys/folders.h"
#include "platform/sys/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

int main(int argc, char** argv) {
  if (const auto status = app::answerCommandLine(argc, argv, std::cout)) return *status;
  ui::Application application(argc, argv);
  application.setWindowIcon(app::programIcon());
  const sys::ProgramFolders folders = sys::ProgramFolders::ofRunningProgram();
  // Installed, the first start copies the template data folder into the user's; when
  // that fails the start-up check below says that a program file is missing.
  if (const QString problem = sys::provideDataHome(folders); !problem.isEmpty())
    std::cerr << "garma: " << problem.toStdString() << "\n";
  auto settings = std::make_unique<sys::Settings>(sys::Settings::forProgram(folders.shippedFolder));
  int result = 0;
  {
    app::Program program(folders, std::move(settings));
    app::createWindows(program);
    program.Form1->showNonModal();
    result = application.exec();
  }
  return result;
}
