// Resource packages as the game reads them: the input is written as a package file and
// looked through by index and by name. A TProcessExit escaping means the game would have
// crashed, so it is left to abort the run.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "resources/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ug::test::TTestGame& g = ug::fuzz::Game();
  g.WriteFile("f.lp", std::string(reinterpret_cast<const char*>(data), size));
  const std::string path = (g.Folder / "f.lp").string();

  const int count = ug::PackageEntryCount(*g, path);
  const int after = count < INT_MAX ? count + 1 : INT_MIN;
  // The first entries, and indexes just outside the directory or far beyond it.
  for (int index : {-1, 0, 1, 2, 3, 4, count, after, INT_MAX, INT_MIN}) {
    const std::string name = ug::PackageEntryName(*g, path, index);
    const int found = ug::FindPackageEntry(*g, path, name);
    std::string stream;
    ug::ReadPackageEntry(*g, path, found, stream);
    ug::ReadPackageEntry(*g, path, index, stream);
  }
  return 0;
}
