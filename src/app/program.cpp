#include "app/program.h"

#include <QCoreApplication>

#include "platform/ui/form.h"
#include "store/data_module.h"

namespace app {

Program::Program(sys::ProgramFolders folders, std::unique_ptr<sys::Settings> settings)
    : folders(std::move(folders)), DM1(std::make_unique<store::TDM1>(Session)), settings_(std::move(settings)) {
  // The exit is queued, so that an end asked for before the event loop runs still ends it;
  // it leaves every nested (modal) loop as well.
  endProgram = [] {
    // Every window goes at once (the modal runs under them return) and nothing is
    // shown any more on the way out.
    ui::endEveryWindow();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  };
  EamalColor = [] {};
  EamalFont = [] {};
}

Program::~Program() {
  // Windows may show cursors of the data module: they go first, newest first.
  while (!owned_.empty()) owned_.pop_back();
  DM1.reset();
}

}  // namespace app
