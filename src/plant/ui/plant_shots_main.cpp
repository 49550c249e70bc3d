// garma_plant_shots: pictures of the plant window over a fresh copy of the demo data
// folder, before and after "محاسبه", for looking at them by eye.
//
//   garma_plant_shots OUT_DIR DATA_SOURCES_DIR
#include "plant/ui/plant_window.h"
#include "shell/page/screenshot_run.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_plant_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  plant::PlantWindow window(shots.DM1());
  window.runOpenHooks();
  shots.save(window, QStringLiteral("plant-window.png"));
  window.CalcClick();
  shots.save(window, QStringLiteral("plant-window-sized.png"));
  return 0;
}
