// Replay files: the input is a replay file in the working folder, read with and without
// the pack and level check. A TProcessExit escaping means the game would have crashed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "replay/ReplayFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ug::test::TTestGame& g = ug::fuzz::Game();
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 5}};
  g->Session.CurrentPack = 0;
  g->Session.CurrentLevel = 3;
  g.WriteFile("f.ugr", std::string(reinterpret_cast<const char*>(data), size));
  ug::LoadReplay(*g, "f", true);
  ug::LoadReplay(*g, "f", false);
  g->World.ReplaySteps.clear();
  return 0;
}
