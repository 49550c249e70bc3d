// Heat-load run over a large made-up project: one million walls in 10,000
// spaces, single thread. Prints the time of the run and the heap allocations
// it makes (counted by a replaced global operator new), so that the cost per
// wall stays visible: the wall path itself must not allocate.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <random>
#include <tuple>

#include "calc/heat_load_run.h"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFloors = 10;
constexpr int kUnitsPerFloor = 10;
constexpr int kSpacesPerUnit = 100;
constexpr int kWallsPerSpace = 100;

struct Counts {
  std::size_t units = 0, spaces = 0, walls = 0;
};

Counts count(const calc::ProjectInput& in) {
  Counts c;
  for (const auto& f : in.floors)
    for (const auto& u : f.units) {
      ++c.units;
      for (const auto& s : u.spaces) {
        ++c.spaces;
        c.walls += s.walls.size();
      }
    }
  return c;
}

// The tree in booklet order, as the reader hands it over.
calc::ProjectInput makeProject() {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> area(5, 400), u(0.05, 1.3), temp(-10, 60);
  calc::ProjectInput in;
  in.project.SHPROJE = 1;
  in.project.To1 = 12;
  in.project.Ga = 1.07;
  in.project.Tg = 55;
  in.project.TAG1 = 180;
  for (int f = 0; f < kFloors; ++f) {
    calc::FloorInput& floor = in.floors.emplace_back();
    floor.Tabage = f - 2;
    for (int v = 1; v <= kUnitsPerFloor; ++v) {
      calc::UnitInput& unit = floor.units.emplace_back();
      unit.row = {1, 1, double(f - 2), double(v), 10, 5};
      for (int s = 1; s <= kSpacesPerUnit; ++s) {
        calc::SpaceInput& space = unit.spaces.emplace_back();
        calc::SpaceRow& sp = space.row;
        sp.Shproje = sp.Shsk = 1;
        sp.Tabage = unit.row.Tabage;
        sp.Shvahed = unit.row.Shvahed;
        sp.Codefaza = s;
        sp.Faza = "اطاق خواب";
        sp.Ti_ = 68 + (s % 5);
        sp.To_ = 12;
        sp.A_ = area(rng);
        sp.V_ = sp.A_ * 10;
        sp.Air_ = 1.5;
        sp.V_varm = (s % 3) ? 0 : 350;
        sp.NMobadel = (s % 4 == 0) ? 1 : 0;
        sp.E_Rad = 1;
        sp.NRad = s % 6;
        sp.Rad1 = 393;
        sp.Rad2 = 0.23;
        sp.Rad3 = 45;
        sp.Rad4 = 2.2;
        sp.Rad5 = 0.246;
        sp.DorFan = s % 2;
        sp.Un1 = 1 + s % 3;
        for (int w = 0; w < kWallsPerSpace; ++w) {
          calc::WallRow wr;
          wr.Shproje = wr.Shsk = 1;
          wr.Tabage = sp.Tabage;
          wr.Shvahed = sp.Shvahed;
          wr.Codefaza = sp.Codefaza;
          const int kind = w * 5 / kWallsPerSpace;  // booklet order: kinds ascending
          wr.Jedare = std::string(calc::kKindCaptions[kind]);
          wr.Id_jedar = kind;
          wr.Id_njedar = (w / 8) % 2;
          wr.Id_gjedar = kind >= calc::kRoof ? (kind == calc::kRoof ? (w % 2) : -1) : w % 8;
          wr.Masa1 = (w % 17 == 0) ? 0 : std::round(area(rng) * 10) / 10;
          wr.Masa2 = std::round(area(rng));
          wr.Z_1 = std::round(u(rng) * 100) / 100;
          wr.Z_2 = std::round(u(rng) * 100) / 100;
          wr.Ti_ = sp.Ti_;
          wr.To_ = std::round(temp(rng));
          space.walls.push_back(std::move(wr));
        }
        // Within a space the rows come by kind, state and orientation, as the table's index gives them.
        std::stable_sort(space.walls.begin(), space.walls.end(), [](const calc::WallRow& a, const calc::WallRow& b) {
          return std::tie(a.Id_jedar, a.Id_njedar, a.Id_gjedar) < std::tie(b.Id_jedar, b.Id_njedar, b.Id_gjedar);
        });
      }
    }
  }
  return in;
}

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Times `repeats` runs; `reuse` keeps one result whose memory later runs reuse
// (steady state), otherwise every run builds a fresh result (first-run cost,
// page faults of the result included).
void measure(const char* label, const calc::ProjectInput& in, int repeats, bool reuse) {
  double best = 1e9, bestCpu = 1e9;
  long long allocations = 0;
  calc::ProjectResult kept;
  double total = 0;
  for (int i = 0; i < repeats; ++i) {
    const long long before = gAllocations.load();
    const double c0 = threadSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    std::size_t walls = 0;
    if (reuse) {
      calc::runProject(in, 0, kept);
      walls = kept.walls.size();
      total = kept.total.load;
    } else {
      const calc::ProjectResult r = calc::runProject(in);
      walls = r.walls.size();
      total = r.total.load;
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = threadSeconds();
    allocations = gAllocations.load() - before;
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    bestCpu = std::min(bestCpu, c1 - c0);
    if (walls != count(in).walls) std::printf("unexpected wall count %zu\n", walls);
  }
  std::printf("%-34s %6.3f s (cpu %6.3f s) best of %d   %lld allocations (%.4f per wall)   load %.0f\n", label, best,
              bestCpu, repeats, allocations, double(allocations) / double(count(in).walls), total);
}

}  // namespace

int main() {
  const calc::ProjectInput in = makeProject();
  const Counts c = count(in);
  std::printf("%zu walls in %zu spaces, %zu units; %zu bytes per wall result\n", c.walls, c.spaces, c.units,
              sizeof(calc::WallResult));
  measure("fresh result", in, 5, false);
  measure("reused result", in, 5, true);
  return 0;
}
