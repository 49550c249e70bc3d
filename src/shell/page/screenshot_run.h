// The frame of the screenshot programs that draw windows over data, made first thing in
// main: PROGRAM OUT_DIR DATA_SOURCES_DIR, a fresh data folder made from the sources in a
// scratch folder (with the demo project or without) and the data module open on it.
// What a program draws is all it keeps of its own.
//
// Header only: every area's screenshot program uses it with the libraries it links
// anyway (the data module's and the widgets').
//
// Who: the screenshot programs' main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/screenshot.h"
#include "store/scratch_data.h"

namespace shell {

class DataScreenshots : public ui::ScreenshotProgram {
 public:
  // PROGRAM names the usage line; DEMO: the demo project in the data folder.
  DataScreenshots(int& argc, char** argv, const char* program, bool demo)
      : ui::ScreenshotProgram(argc, argv, 2, usage(program).c_str()) {
    // The password is the programs' own: nothing outside the scratch folder reads it.
    if (ok()) scratch_ = std::make_unique<store::ScratchData>(argv[2], demo, "shots");
  }

  store::ScratchData& scratch() { return *scratch_; }
  store::TDM1& DM1() { return scratch_->DM1(); }

 private:
  static std::string usage(const char* program) {
    return std::string("usage: ") + program + " OUT_DIR DATA_SOURCES_DIR\n";
  }

  std::unique_ptr<store::ScratchData> scratch_;
};

}  // namespace shell
