// store_plan_worker: a child process for the store's crash test. It changes a building
// in a loop, one transaction at a time, so the test can kill it at any moment:
//
//   store_plan_worker DIR PASSWORD
//     Forever: when floors 3 to 9 of project 1 hold no unit, copies floor 1 to all of
//     them (one transaction); else deletes the lowest of them that holds units (one
//     transaction). Prints "copied" or "deleted F" after each commit.
//
// So after any kill the floors 3 to 9 that hold units are F..9 for some F, each a whole
// copy of floor 1.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/db/session.h"
#include "store/data_module.h"
#include "store/floor_copy.h"
#include "store/plan_delete.h"

namespace {

void say(const std::string& line) {
  std::string text = line + "\n";
  if (::write(1, text.data(), text.size()) < 0) std::_Exit(5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_plan_worker DIR PASSWORD\n");
    return 2;
  }
  try {
    db::Session session;
    store::TDM1 DM1(session);
    DM1.setDataFolder(argv[1]);
    DM1.registerSessionPassword(argv[2]);
    const std::vector<double> targets = {3, 4, 5, 6, 7, 8, 9};
    while (true) {
      double lowest = 0;
      {
        db::Table units(DM1.Database1);
        units.setTableName("bankvh.DB");
        units.setIndexName("IPT");
        units.open();
        for (double f : targets) {
          if (units.findKey({1.0, f})) {
            lowest = f;
            break;
          }
        }
      }
      if (lowest == 0) {
        store::copyFloor(DM1, 1, 1, targets);
        say("copied");
      } else {
        store::deletePlan(DM1.Database1, store::DeleteLevel::Floor, {1, lowest});
        say("deleted " + std::to_string(static_cast<int>(lowest)));
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 4;
  }
}
