#include "app/shared/program.h"

#include "platform/ui/form.h"
#include "store/data_module.h"

#include <QCoreApplication>

namespace app {

Program::Program(sys::ProgramFolders folders, std::unique_ptr<sys::Settings> settings)
    : folders(std::move(folders)), settings_(std::move(settings)) {
  endProgram = [] { QCoreApplication::exit(0); };
  EamalColor = [] {};
  EamalFont = [] {};
}

Program::~Program() {
  // Windows may show cursors of the data module: they go first, newest first.
  while (!owned_.empty()) owned_.pop_back();
  DM1.reset();
}

}  // namespace app
