// Finding and reading entries of a package of 1,000 entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "resources/Package.h"
#include "support/TestGame.h"

namespace {

struct TBigPackage {
  TBigPackage() {
    std::vector<ug::TPackageEntry> entries;
    for (int i = 1; i <= 1000; ++i) {
      char name[16];
      // At least three digits, so the last name is 1000.vkl with four. Sizes and fill letters
      // vary: entry 500 holds 2,500 bytes of "g".
      std::snprintf(name, sizeof name, "%03d.vkl", i);
      entries.push_back({name, std::string(2000 + i, static_cast<char>('a' + i % 26))});
    }
    g.WriteFile("big.lp", ug::WritePackage(entries));
    Path = (g.Folder / "big.lp").string();
  }
  ug::test::TTestGame g;
  std::string Path;
};

void BM_FindLastEntry(benchmark::State& state) {
  TBigPackage p;
  // This is entry 999 of 1,000, so a search from the front passes 998 other names first.
  for (auto _ : state) benchmark::DoNotOptimize(ug::FindPackageEntry(*p.g, p.Path, "999.vkl"));
}
BENCHMARK(BM_FindLastEntry)->Unit(benchmark::kMicrosecond);

void BM_ReadEntry(benchmark::State& state) {
  TBigPackage p;
  for (auto _ : state) {
    // Declared inside the loop, so each read starts from an empty string and cannot reuse the last
    // one's buffer.
    std::string s;
    ug::ReadPackageEntry(*p.g, p.Path, 500, s);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_ReadEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
